// Starting the desktop game: the data and assets folders, the window, the scene, the loop.
#include "app/DesktopGame.h"

#include <SDL_messagebox.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <iostream>
#include <memory>

#include "app/AutoPlayer.h"
#include "app/InputDriver.h"
#include "backend/sdl/SdlBackend.h"
#include "engine/core/Engine.h"
#include "engine/storage/Files.h"
#include "scene/TableScene.h"

namespace brisko {

namespace {
// When the program was started: BRISKO_LAUNCH_EPOCH_NS (set by bench/desktop/measure, so that
// the figure includes loading the program) or now.
std::chrono::steady_clock::time_point launchTime() {
    const auto now = std::chrono::steady_clock::now();
    const char* epoch = std::getenv("BRISKO_LAUNCH_EPOCH_NS");
    if (!epoch)
        return now;
    const auto launched = std::chrono::system_clock::time_point(
        std::chrono::duration_cast<std::chrono::system_clock::duration>(
            std::chrono::nanoseconds(std::atoll(epoch))));
    const auto since = std::chrono::system_clock::now() - launched;
    return since.count() > 0
               ? now - std::chrono::duration_cast<std::chrono::steady_clock::duration>(since)
               : now;
}
// A player who started the game from a menu sees no terminal, so the refusal is also a message
// box, unless standard error is a terminal (whoever reads it is told there) or the run asked
// for none. Without a display the box fails at once and standard error is all there is.
void sayAlreadyRunning(const Options& options) {
    std::cerr << "brisko: the game is already running on the data folder "
              << engine::Files::dataFolder().string() << "; this copy closes\n";
    if (options.noMessageBox || ::isatty(STDERR_FILENO))
        return;
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, "Brisko",
                             "Brisko is already running: its window may be behind another one "
                             "or on another workspace.",
                             nullptr);
}
}  // namespace

int DesktopGame::run(const Options& options) {
    auto settings = engine::SdlBackend::settingsFromEnvironment();
    settings.launched = launchTime();
    settings.remoteConfigUrl = options.remoteConfigUrl;
    CommandLine::applyShared(options);
    const engine::DataFolderLock lock = CommandLine::lockDataFolder();
    if (lock.state() == engine::DataFolderLock::State::Taken) {
        sayAlreadyRunning(options);
        return ExitDone;
    }

    if (!options.scriptPath.empty() || !options.tracePath.empty())
        std::cerr << "brisko: --script and --trace work with --headless only\n";

    auto backend = engine::SdlBackend::create(settings);
    if (!backend) {
        std::cerr << "brisko: no window could be opened; try --headless\n";
        return ExitNoWindow;
    }
    engine::Engine engine(*backend);
    const TableScene table = TableScene::build(engine);
    // Escape with nothing open asks first here; the window's close button quits as it is.
    table.askBeforeQuitting();
    // The bot plays through the same event path as the mouse.
    InputDriver input(
        [&engine](engine::PlatformEvent event) { engine.injectEvent(std::move(event)); });
    std::unique_ptr<AutoPlayer> bot;
    if (options.autoplay)
        bot = std::make_unique<AutoPlayer>(engine, table, input);
    engine.launch();
    if (options.frames) {
        // A smoke run: a fixed number of frames, then out as if the player had quit.
        for (long long i = 0; i < *options.frames && !engine.quitRequested(); ++i)
            engine.step();
    } else {
        engine.run();
    }
    // For the frame benchmarks: how smooth the run was, by the pacer's own count.
    if (std::getenv("BRISKO_FRAME_REPORT"))
        std::cerr << "brisko: " << backend->pacer().frames() << " frames, "
                  << backend->pacer().lateFrames() << " late\n";
    if (!options.screenshotPath.empty()) {
        const engine::CaptureResult shot;
        backend->capture(options.screenshotPath, shot);
        backend->finishCaptures();
        if (!shot.isWritten()) {
            std::cerr << "brisko: could not write the screenshot " << options.screenshotPath
                      << '\n';
            return ExitScreenshotFailed;
        }
    }
    return ExitDone;
}

}  // namespace brisko
