// The real scene with the character, on assets the test makes: the 47 voice clips as silent
// WAVE files of lengths the test may choose (or leave out), the music, and an animation
// controller with her seven states. The events the game traces are collected.
#pragma once

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "character/AnimeManager.h"
#include "character/VoiceManager.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioTestSupport.h"
#include "engine/core/Trace.h"
#include "engine/remote/RemoteConfig.h"
#include "engine/resources/Resources.h"
#include "support/TableFixture.h"

namespace testing_support {

class CharacterFixture : public TableFixture {
  protected:
    using AudioKind = brisko::VoiceManager::AudioKind;
    using State = brisko::AnimeManager::State;

    TempDir assets;
    // Seconds of each clip; a kind set to a negative length has no file, one set to 0 a file
    // that is no sound.
    std::map<AudioKind, double> clipLengths;
    std::vector<nlohmann::json> events;

    void SetUp() override {
        TableFixture::SetUp();
        engine::Resources::setAssetsRoot(assets.path());
        engine::Trace::setSink([this](const engine::Trace::Fields& event) {
            events.push_back(nlohmann::json::parse(event.dump()));
        });
    }
    void TearDown() override {
        engine::Trace::setSink({});
        engine::Resources::setAssetsRoot({});
        TableFixture::TearDown();
    }

    // Writes the assets, then builds and launches the scene.
    void startWithCharacter() {
        writeAssets();
        start();
    }
    // Steps until her greeting has been asked for: every clip loaded.
    void startAndGreet() {
        startWithCharacter();
        ASSERT_TRUE(stepUntil([&] { return !lines().empty(); }, 120));
    }

    static void remote(const char* json) {
        engine::RemoteConfig::deliver(nlohmann::json::parse(json));
    }

    std::vector<nlohmann::json> ofType(const std::string& type) const {
        std::vector<nlohmann::json> found;
        for (const auto& e : events)
            if (e["type"] == type)
                found.push_back(e);
        return found;
    }
    // The clips she was given to say, in order; "" for an empty clip.
    std::vector<std::string> lines() const {
        std::vector<std::string> said;
        for (const auto& e : ofType("voice"))
            said.push_back(e["clip"].is_null() ? "" : e["clip"].get<std::string>());
        return said;
    }
    std::vector<std::string> states() const {
        std::vector<std::string> faded;
        for (const auto& e : ofType("anim"))
            faded.push_back(e["state"]);
        return faded;
    }
    static std::string name(AudioKind kind) {
        return std::string(brisko::VoiceManager::nameOf(kind));
    }
    static std::string name(State state) {
        return std::string(brisko::AnimeManager::nameOf(state));
    }
    static bool isIn(brisko::VoiceManager::Group group, const std::string& clip) {
        for (AudioKind kind : group)
            if (name(kind) == clip)
                return true;
        return false;
    }
    brisko::AnimeManager& anime() { return table.animeManager(); }

  private:
    void writeAssets() {
        const auto sounds = assets.path() / "Sounds";
        std::filesystem::create_directories(sounds);
        for (int value = 0; value < brisko::VoiceManager::AudioKindCount; ++value) {
            const auto kind = static_cast<AudioKind>(value);
            const auto chosen = clipLengths.find(kind);
            const double length = chosen == clipLengths.end() ? 1.0 : chosen->second;
            if (length < 0)
                continue;
            std::ofstream file(sounds / (name(kind) + ".wav"), std::ios::binary);
            file << (length > 0 ? audio_test::wavOfLength(length) : std::string("no sound"));
        }
        std::ofstream(sounds / "BGM.wav", std::ios::binary) << audio_test::wavOfLength(60.0);
        std::filesystem::create_directories(assets.path() / "Animations");
        nlohmann::json states = nlohmann::json::array();
        for (int value = 0; value < brisko::AnimeManager::StateCount; ++value) {
            const auto state = static_cast<State>(value);
            const bool loops =
                state == State::Idle || state == State::AnfovorableIdle || state == State::Sleep;
            nlohmann::json entry = {{"name", name(state)}, {"length", 2.0}, {"loop", loops}};
            if (state == State::Sleep)
                entry["behaviours"] = {"SleepStateBehaviour"};
            states.push_back(entry);
        }
        const nlohmann::json controller = {
            {"parameters", {{"HasAdvantage", false}}},
            {"layers", {{{"name", "Base"}, {"default", "Idle"}, {"states", states}}}}};
        std::ofstream(assets.path() / "Animations" / "Character.json") << controller.dump();
    }
};

}  // namespace testing_support
