// Pictures of the opponent in each of her states on the real table, drawn by the off-screen
// painter the headless game's screenshots use: brisko_character_shots OUTPUT_FOLDER.
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "backend/headless/HeadlessBackend.h"
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "render/OffscreenPainter.h"
#include "scene/CharacterTemplate.h"
#include "scene/ProcessReset.h"
#include "scene/TableScene.h"

namespace {

struct Shot {
    std::string file;
    const char* state;
    // Into the state, in seconds: one-shots at their liveliest, loops between blinks.
    float seconds;
    // Drawn half-way through a fade of 0.5 s from this state into `state` instead.
    const char* fadingFrom = nullptr;
};

const std::vector<Shot> kShots = {
    {"0-Idle.png", "Idle", 1.0f},
    {"1-AnfovorableIdle.png", "AnfovorableIdle", 1.0f},
    {"2-Angry.png", "Angry", 0.5f},
    {"3-Smile.png", "Smile", 0.4f},
    {"4-Sad.png", "Sad", 1.2f},
    {"5-Trouble.png", "Trouble", 1.4f},
    {"6-Sleep.png", "Sleep", 2.0f},
    {"blink-Idle.png", "Idle", 1.9f},
    {"fade-Idle-to-Smile.png", "Smile", 0.25f, "Idle"},
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_FOLDER\n", argv[0]);
        return 2;
    }
    const std::filesystem::path out = argv[1];
    std::filesystem::create_directories(out);
    // A fixed deal on a data folder of its own, so that the player's records stay untouched.
    const std::filesystem::path data = out / "data";
    brisko::resetProcessForTests(data, 1);

    engine::HeadlessBackend backend;
    backend.setPainter(std::make_unique<engine::OffscreenPainter>());
    backend.setDrawEveryFrame(true);
    engine::Engine engine(backend);
    brisko::TableScene::build(engine);
    engine.launch();
    // The deal, so that the table is in play around her.
    for (int i = 0; i < 240; ++i)
        engine.step();
    auto* model = engine.scene().find(brisko::CharacterTemplate::ModelName);
    auto* animator = model ? model->findComponent<engine::Animator>() : nullptr;
    if (!animator) {
        std::fprintf(stderr, "no \"model\" with an Animator in the scene\n");
        return 1;
    }
    int failures = 0;
    for (const Shot& shot : kShots) {
        float seconds = shot.seconds;
        if (shot.fadingFrom) {
            animator->crossFade(engine::Animator::hashOf(shot.fadingFrom), 0.0f);
            engine.step();
            animator->crossFade(engine::Animator::hashOf(shot.state), 0.5f);
        } else {
            animator->crossFade(engine::Animator::hashOf(shot.state), 0.0f);
        }
        for (int frame = 0; frame < static_cast<int>(seconds * 60.0f); ++frame)
            engine.step();
        const std::string path = (out / shot.file).string();
        const engine::CaptureResult written;
        backend.capture(path, written);
        const bool ok = written.isWritten();
        std::printf("%s %s\n", ok ? "wrote" : "FAILED", path.c_str());
        failures += ok ? 0 : 1;
    }
    std::filesystem::remove_all(data);
    return failures ? 1 : 0;
}
