// Pictures of the desktop's house adverts in a real window (run it under Xvfb): the table with
// its banner, an interstitial's countdown and its close control, a video with its skip
// countdown. brisko_advert_shots OUTPUT_FOLDER
#include <SDL.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "backend/sdl/SdlBackend.h"
#include "engine/core/Engine.h"
#include "scene/ProcessReset.h"
#include "scene/TableScene.h"
#include "services/AdsBase.h"

namespace {

void play(engine::Engine& engine, double seconds) {
    for (int frame = 0; frame < static_cast<int>(seconds * 60.0); ++frame)
        engine.step();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_FOLDER\n", argv[0]);
        return 2;
    }
    const std::filesystem::path out = argv[1];
    std::filesystem::create_directories(out);
    // A data folder of its own, so that the player's records and window place stay untouched.
    const std::filesystem::path data = out / "data";
    brisko::resetProcessForTests(data, 1);

    auto backend = engine::SdlBackend::create(engine::SdlBackend::settingsFromEnvironment());
    if (!backend) {
        std::fprintf(stderr, "no window: run it under Xvfb\n");
        return 1;
    }
    // Written on the backend's thread: told once all are done.
    std::vector<std::pair<std::string, engine::CaptureResult>> shots;
    {
        engine::Engine engine(*backend);
        const brisko::TableScene table = brisko::TableScene::build(engine);
        engine.launch();
        auto shot = [&](const char* name) {
            const std::string path = (out / name).string();
            shots.emplace_back(path, engine::CaptureResult{});
            backend->capture(path, shots.back().second);
        };
        // The deal, and the adverts' loads on the network's worker.
        play(engine, 4.0);
        shot("table-with-banner.png");

        brisko::AdsBase& interstitial = *table.adProviders()[0];
        if (!interstitial.IsReady())
            play(engine, 2.0);
        interstitial.Show();
        play(engine, 2.0);
        shot("interstitial-countdown.png");
        play(engine, 3.5);
        shot("interstitial-close.png");
        // Escape closes it, as the close control does; through SDL's queue, as a real key comes.
        for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
            SDL_Event key{};
            key.type = type;
            key.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
            key.key.keysym.sym = SDLK_ESCAPE;
            SDL_PushEvent(&key);
        }
        play(engine, 1.0);

        brisko::AdsBase& video = *table.adProviders()[2];
        video.Show();
        play(engine, 1.0);
        shot("video-skip-countdown.png");
        play(engine, 2.0);
        shot("video-skip.png");
        play(engine, 5.0);
        shot("after-video.png");
    }
    backend->finishCaptures();
    std::filesystem::remove_all(data);
    int failures = 0;
    for (const auto& [path, written] : shots) {
        std::printf("%s %s\n", written.isWritten() ? "wrote" : "FAILED", path.c_str());
        failures += written.isWritten() ? 0 : 1;
    }
    return failures ? 1 : 0;
}
