// The settings store on any settings.json: the input is the file, in a data folder of its own.
// With an engine running, as in the game, the store loads it, takes a frame's changes, writes
// them at the frame's end and loads again. What it keeps must read back, nothing reaches the
// disk before the frame's end, and a file it refused survives byte for byte.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "FuzzCheck.h"
#include "ScratchFolder.h"
#include "backend/headless/HeadlessBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/storage/Settings.h"

namespace fs = std::filesystem;
using engine::Settings;

namespace {

// The game's own keys, two the changes set, and the empty key, which they leave alone too.
constexpr const char* kLevel = "KEY_LEVEL";
constexpr const char* kWins = "KEY_WIN_COUNT";
constexpr const char* kLosses = "KEY_LOSE_COUNT";
constexpr const char* kVolume = "volume";
constexpr const char* kName = "name";
constexpr const char* kUntouched[] = {kWins, ""};

struct Reading {
    bool has;
    int number;
    float fraction;  // getFloat never returns NaN, so == compares it
    std::string text;

    friend bool operator==(const Reading&, const Reading&) = default;
};

Reading read(const char* key) {
    return {Settings::hasKey(key), Settings::getInt(key, -7), Settings::getFloat(key, -7.5f),
            Settings::getString(key, "fallback")};
}

const fs::path& dataFolder() {
    static const ScratchFolder folder("settings", [](engine::LogLevel, std::string_view) {});
    return folder.path();
}

// The files of the folder besides settings.json: where a refused one went.
std::vector<fs::path> others() {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(dataFolder()))
        if (entry.path().filename() != "settings.json")
            found.push_back(entry.path());
    return found;
}

bool isUtf8(const std::string& text) {
    const nlohmann::json value(text);
    using Handler = nlohmann::json::error_handler_t;
    return value.dump(-1, ' ', false, Handler::ignore) ==
           value.dump(-1, ' ', false, Handler::replace);
}

// Values to store, taken from the input so that they vary with it.
struct Changes {
    int level = 0;
    float volume = 0.25f;
    std::string name;
};

Changes changesFrom(const std::string& input) {
    Changes changes;
    changes.level = static_cast<int>(input.size());
    if (input.size() >= sizeof changes.level + sizeof changes.volume) {
        std::memcpy(&changes.level, input.data(), sizeof changes.level);
        std::memcpy(&changes.volume, input.data() + sizeof changes.level, sizeof changes.volume);
    }
    changes.name = input.substr(0, 12);
    return changes;
}

void checkReadBack(const Changes& changes, const Reading& volumeBefore, const Reading& nameBefore) {
    FUZZ_CHECK(Settings::getInt(kLevel, -1) == changes.level);
    if (std::isfinite(changes.volume))
        FUZZ_CHECK(Settings::getFloat(kVolume, -1) == changes.volume);
    else
        FUZZ_CHECK(read(kVolume) == volumeBefore);
    if (isUtf8(changes.name))
        FUZZ_CHECK(Settings::getString(kName, "-") == changes.name);
    else
        FUZZ_CHECK(read(kName) == nameBefore);
    FUZZ_CHECK(!Settings::hasKey(kLosses));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    const fs::path folder = dataFolder();
    const fs::path file = folder / "settings.json";
    fs::remove_all(folder);
    fs::create_directories(folder);
    std::ofstream(file, std::ios::binary) << input;

    Settings::resetForTests();
    engine::HeadlessBackend backend;
    engine::Engine engine(backend);
    std::vector<Reading> untouched;
    for (const char* key : kUntouched)
        untouched.push_back(read(key));
    const Reading volumeBefore = read(kVolume);
    const Reading nameBefore = read(kName);
    // Loading leaves the file as it is, or moves the whole of it aside.
    const auto aside = others();
    const bool refused = !aside.empty();
    if (refused)
        FUZZ_CHECK(aside.size() == 1 && !fs::exists(file) && bytesOf(aside[0]) == input);
    else
        FUZZ_CHECK(bytesOf(file) == input);

    const Changes changes = changesFrom(input);
    Settings::setInt(kLevel, changes.level);
    Settings::setFloat(kVolume, changes.volume);
    Settings::setString(kName, changes.name);
    Settings::deleteKey(kLosses);
    checkReadBack(changes, volumeBefore, nameBefore);
    FUZZ_CHECK(refused ? !fs::exists(file) : bytesOf(file) == input);

    Settings::flush();
    FUZZ_CHECK(others() == aside);
    if (refused)
        FUZZ_CHECK(bytesOf(aside[0]) == input);

    Settings::resetForTests();
    checkReadBack(changes, volumeBefore, nameBefore);
    for (std::size_t i = 0; i < std::size(kUntouched); ++i)
        FUZZ_CHECK(read(kUntouched[i]) == untouched[i]);
    return 0;
}
