// Starting the game in the page: the stored data back from the browser, the canvas, the
// scene, and the loop on the browser's display frames.
#include "app/web/WebGame.h"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <iostream>
#include <memory>

#include "app/AutoPlayer.h"
#include "app/InputDriver.h"
#include "app/TraceWriter.h"
#include "backend/web/WebBackend.h"
#include "backend/web/WebPage.h"
#include "backend/web/WebStorage.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Trace.h"
#include "engine/resources/Resources.h"
#include "engine/storage/Files.h"
#include "render/FontLibrary.h"
#include "scene/TableScene.h"

namespace brisko {

namespace {
// Where the build puts the assets (--preload-file) and where the stored data lives.
constexpr const char* kAssets = "/assets";
constexpr const char* kData = "/data";

// The game and all it is made of, made once and never destroyed: the browser calls back into
// it for the page's whole life.
class PageGame {
  public:
    explicit PageGame(Options options)
        : options_(std::move(options)),
          storage_(std::make_unique<engine::WebStorage>(engine::Files::dataFolder())) {}

    // Reads the stored data back from the browser, then begins.
    void mountThenBegin() {
        storage_->mount([this] { begin(); });
    }

  private:
    void begin();

    void tick();
    void stopFor(bool standing);
    void wake();
    void visibility(bool hidden);
    void finish();
    void report();

    Options options_;
    std::unique_ptr<engine::WebStorage> storage_;
    std::unique_ptr<engine::WebBackend> backend_;
    std::unique_ptr<engine::Engine> engine_;
    std::unique_ptr<TableScene> table_;
    std::unique_ptr<InputDriver> input_;
    std::unique_ptr<AutoPlayer> bot_;
    bool loopStopped_ = false;
    bool finished_ = false;
};

void PageGame::begin() {
    engine::WebBackend::Settings settings;
    settings.remoteConfigUrl = options_.remoteConfigUrl;
    backend_ = engine::WebBackend::create(settings);
    if (!backend_) {
        std::cerr << "brisko: error: the game cannot draw on this page\n";
        return;
    }
    if (!options_.tracePath.empty())
        engine::Trace::setSink([](const engine::Trace::Fields& event) {
            engine::WebPage::pushTrace(TraceWriter::line(event));
        });
    engine_ = std::make_unique<engine::Engine>(*backend_);
    table_ = std::make_unique<TableScene>(TableScene::build(*engine_));
    // The back key with nothing open asks first, as on the desktop; a tab has no close button
    // of the game's to quit at once.
    table_->askBeforeQuitting();
    input_ = std::make_unique<InputDriver>(
        [this](engine::PlatformEvent event) { engine_->injectEvent(std::move(event)); });
    if (options_.autoplay)
        bot_ = std::make_unique<AutoPlayer>(*engine_, *table_, *input_);
    backend_->setPageHooks({[this] { wake(); }, [this](bool hidden) { visibility(hidden); }});
    engine_->launch();
    emscripten_set_main_loop_arg([](void* self) { static_cast<PageGame*>(self)->tick(); }, this, 0,
                                 EM_FALSE);
}

// One display frame of the browser's: a frame of the game when one is due.
void PageGame::tick() {
    engine::WebPacer& pacer = backend_->pacer();
    if (!pacer.frameDue(engine_->time().targetFps()))
        return;
    engine_->step();
    if (options_.frames && engine_->time().frameCount() >= *options_.frames)
        engine_->requestQuit();
    if (engine_->quitRequested()) {
        finish();
        return;
    }
    report();
    if (backend_->standingStill())
        stopFor(true);
}

// A game standing still asks for no display frames at all until something happens.
void PageGame::stopFor(bool standing) {
    if (standing == loopStopped_)
        return;
    loopStopped_ = standing;
    if (standing) {
        emscripten_pause_main_loop();
    } else {
        backend_->pacer().restart();
        emscripten_resume_main_loop();
    }
}

void PageGame::wake() {
    if (!finished_)
        stopFor(false);
}

// The pause hook runs at once, in a frame of its own, and what it saved goes to the browser's
// storage before the page may be closed.
void PageGame::visibility(bool hidden) {
    if (finished_)
        return;
    if (hidden) {
        engine_->step();
        report();
        storage_->hidden();
        if (backend_->standingStill())
            stopFor(true);
    } else {
        wake();
    }
}

void PageGame::report() {
    engine::WebPacer& pacer = backend_->pacer();
    engine::WebPage::countFrames(pacer.frames(), pacer.lateFrames(), pacer.longestLate());
    if (backend_->presentedOnce())
        engine::WebPage::setState(engine_->paused() ? "paused" : "playing");
}

// The player said yes to the quit question: the game stops, its saves reach the browser's
// storage, and the page says goodbye in place of the table.
void PageGame::finish() {
    finished_ = true;
    emscripten_cancel_main_loop();
    backend_->standStill(true);
    storage_->hidden();
    report();
    engine::WebPage::sayGoodbye();
    engine::Log::info("the player quit: thanks for playing");
}
}  // namespace

std::vector<std::string> WebGame::commandLine(
    const std::vector<std::pair<std::string, std::string>>& parameters) {
    std::vector<std::string> words{"brisko"};
    for (const auto& [name, value] : parameters) {
        const std::string option = "--" + name;
        const auto specs = CommandLine::options();
        const auto spec = std::find_if(specs.begin(), specs.end(),
                                       [&option](const OptionSpec& o) { return option == o.name; });
        const bool flag = spec != specs.end() && !spec->value;
        if (flag && value != "1")
            continue;
        if (option == "--remote-config") {
            // Anyone can hand out a link: the tuning of the game comes from its own site only.
            const auto address = engine::WebPage::addressOnThisSite(value);
            if (!address) {
                std::cerr << "brisko: error: the page's parameters: remote-config " << value
                          << " is not an address on this site; no remote configuration\n";
                continue;
            }
            words.insert(words.end(), {option, *address});
            continue;
        }
        words.push_back(option);
        if (!flag)
            words.push_back(value);
    }
    return words;
}

void WebGame::start(const Options& options) {
    Options shown = options;
    if (shown.dataDir.empty())
        shown.dataDir = kData;
    if (shown.assetsDir.empty())
        shown.assetsDir = kAssets;
    CommandLine::applyShared(shown);
    // A page has no fontconfig and no fonts of the system's: the build packs the game's own.
    engine::FontLibrary::useFile(engine::Resources::pathOf(engine::FontLibrary::kPackedFont));
    if (options.windowWidth != Options{}.windowWidth ||
        options.windowHeight != Options{}.windowHeight)
        engine::WebPage::fixCanvasSize(options.windowWidth, options.windowHeight);
    if (options.headless || !options.scriptPath.empty() || !options.screenshotPath.empty())
        std::cerr << "brisko: headless, script and screenshot are the program's own, not the "
                     "page's: ignored\n";
    (new PageGame(shown))->mountThenBegin();
}

}  // namespace brisko
