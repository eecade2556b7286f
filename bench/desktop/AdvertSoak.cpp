// The desktop game in a real window (run it under Xvfb) with the bot playing and an advert
// shown and closed every few seconds, twenty times, each of the four providers in turn: the
// resident memory after each advert, and the CPU share while the bot plays between adverts,
// banner on screen. brisko_advert_soak DATA_FOLDER
#include <SDL.h>
#include <sys/resource.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/AutoPlayer.h"
#include "app/InputDriver.h"
#include "backend/sdl/SdlBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/TypeName.h"
#include "scene/ProcessReset.h"
#include "scene/TableScene.h"
#include "services/AdsBase.h"

namespace {

double residentMiB() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0)
            return std::stod(line.substr(6)) / 1024.0;
    return 0;
}

double cpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

void play(engine::Engine& engine, double seconds) {
    const double end = engine.backend().clock().now() + seconds;
    while (engine.backend().clock().now() < end && !engine.quitRequested())
        engine.step();
}

// Escape through SDL's queue, as a real key comes: it closes or skips the advert on show.
void pressEscape() {
    for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
        SDL_Event key{};
        key.type = type;
        key.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
        key.key.keysym.sym = SDLK_ESCAPE;
        SDL_PushEvent(&key);
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s DATA_FOLDER\n", argv[0]);
        return 2;
    }
    brisko::resetProcessForTests(argv[1], 1);
    auto backend = engine::SdlBackend::create(engine::SdlBackend::settingsFromEnvironment());
    if (!backend) {
        std::fprintf(stderr, "no window: run it under Xvfb\n");
        return 1;
    }
    engine::Engine engine(*backend);
    const brisko::TableScene table = brisko::TableScene::build(engine);
    brisko::InputDriver input(
        [&engine](engine::PlatformEvent event) { engine.injectEvent(std::move(event)); });
    brisko::AutoPlayer bot(engine, table, input);
    engine.launch();
    play(engine, 5.0);
    std::printf("before any advert: resident %.1f MiB\n", residentMiB());
    for (int advert = 1; advert <= 20 && !engine.quitRequested(); ++advert) {
        brisko::AdsBase& provider = *table.adProviders()[(advert - 1) % 4];
        // A video provider needs its own placement loaded too: wait as the network loads.
        for (int wait = 0; wait < 10 && !provider.IsReady(); ++wait)
            play(engine, 0.5);
        provider.Show();
        // Long enough for any of them to reach its close control or its end. A video ends by
        // itself; the primary network's adverts wait for Escape (an Escape with no advert up
        // would go to the game, and quit it).
        play(engine, 8.5);
        const bool primary = advert % 4 == 1 || advert % 4 == 2;
        if (primary)
            pressEscape();
        play(engine, 0.5);
        const double cpuBefore = cpuSeconds();
        const double wallBefore = engine.backend().clock().now();
        play(engine, 5.0);
        const double share =
            (cpuSeconds() - cpuBefore) / (engine.backend().clock().now() - wallBefore) * 100.0;
        std::printf("advert %2d (%s): resident %.1f MiB, CPU %.1f %% over the next 5 s of play\n",
                    advert, engine::shortTypeName(typeid(provider)).c_str(), residentMiB(), share);
    }
    return 0;
}
