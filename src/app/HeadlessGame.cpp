// Running the headless game: set-up, the script's commands, the frame budget.
#include "app/HeadlessGame.h"

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <system_error>
#include <variant>

#include "app/AutoPlayer.h"
#include "app/InputDriver.h"
#include "app/TableWatch.h"
#include "app/TraceWriter.h"
#include "backend/headless/HeadlessBackend.h"
#include "engine/core/Engine.h"
#include "engine/input/PointerRouter.h"
#include "engine/storage/Files.h"
#include "engine/ui/UIRenderer.h"
#include "engine/ui/Widgets.h"
#include "render/OffscreenPainter.h"
#include "scene/TableScene.h"
#include "table/CardsOwner.h"

namespace brisko {

namespace {

// The script's file opened for reading, or why it cannot be read. Standard input ("-") is read
// where it is.
std::optional<std::string> openScript(const std::string& path, std::ifstream& file) {
    // Standard input leaves `file` unopened; run() hands std::cin to the script instead.
    if (path == "-")
        return std::nullopt;
    file.open(path);
    // errno is read straight after the failed open, before another library call can overwrite it.
    if (!file)
        return std::generic_category().message(errno);
    std::error_code ignored;
    // Opening a folder for reading can succeed on some systems and fail only at the first read, so
    // it is refused here. The overload with an error code does not throw; a failed query counts as
    // "not a folder".
    if (std::filesystem::is_directory(path, ignored))
        return "a folder";
    return std::nullopt;
}

// What a played line leaves the run to do: go on with the next line, or end with an exit code.
struct GoOn {};
// Stops play() before the next line is read. The trace is still finished and the last picture
// still taken, since run() does both after play() returns.
struct EndRun {
    int exitCode;
};
using Outcome = std::variant<GoOn, EndRun>;

// One run: the engine, the scene and what drives them.
class Session {
  public:
    // Keeps a reference to `options`, which must outlive the session. The lambda reaches engine_
    // only when an event is sent.
    explicit Session(const Options& options)
        : options_(options),
          trace_(options.tracePath),
          input_([this](engine::PlatformEvent event) { engine_.injectEvent(std::move(event)); }) {
        // Pictures are drawn off-screen; the painter sets itself up with the first one.
        backend_.setPainter(std::make_unique<engine::OffscreenPainter>());
        backend_.setWindowShape(options.windowWidth, options.windowHeight);
        // The picture at the end needs the last frame's list, which is otherwise not built.
        if (!options.screenshotPath.empty())
            backend_.setDrawEveryFrame(true);
        // The order matters: the watch and the bot are handed the finished table, and the engine
        // is launched only when all of them are in place.
        table_ = TableScene::build(engine_);
        watch_ = std::make_unique<TableWatch>(table_);
        if (options.autoplay)
            bot_ = std::make_unique<AutoPlayer>(engine_, table_, input_);
        engine_.launch();
    }

    // Tells whether the trace could be opened, asked once before play. During the run finished()
    // watches for failure, and finishTrace() gives the final verdict.
    bool traceOk() const { return trace_.ok(); }
    bool finishTrace() { return trace_.finish(); }
    long long frameCount() const { return frames_; }
    // A picture of the last frame, outside any frame.
    bool screenshot(const std::string& pngPath) {
        // The result is read right after capture(), with no finishCaptures() in between as the
        // desktop game has.
        const engine::CaptureResult shot;
        backend_.capture(pngPath, shot);
        return shot.isWritten();
    }

    // False when the frame budget is spent or the game quit.
    bool step() {
        // Tested before and after the frame. With a budget of 2 the first call returns true, the
        // second plays the last frame and returns false, and a third plays nothing. A budget of 0
        // plays no frame at all.
        if (finished())
            return false;
        engine_.step();
        ++frames_;
        return !finished();
    }
    // A trace that cannot be written ends the run: what follows would be lost.
    bool finished() const {
        // Without a frame budget, only a quit or a failed trace ends the run.
        return engine_.quitRequested() || (options_.frames && frames_ >= *options_.frames) ||
               trace_.failed();
    }

    // Plays one line of the script.
    Outcome execute(const ScriptCommand& command) {
        // The action's type picks the perform() overload, so a new kind of command does not
        // compile until it has one. The line number goes along for error messages.
        return std::visit([&](const auto& action) { return perform(command.line, action); },
                          command.action);
    }

  private:
    std::optional<std::string> pileOrObject(const std::string& name,
                                            const engine::SceneObject*& out);
    std::optional<std::string> newestButton(const std::string& name,
                                            const engine::SceneObject*& out);
    // Plays up to `count` frames through step(), so the budget holds here too. A run that finishes
    // midway is no error: GoOn is returned and play() stops at its own check.
    Outcome frames(long long count) {
        for (long long i = 0; i < count; ++i)
            if (!step())
                break;
        return GoOn{};
    }
    static Outcome fail(int line, const std::string& message) {
        std::cerr << "brisko: script line " << line << ": " << message << '\n';
        return EndRun{HeadlessGame::ExitUsage};
    }

    Outcome perform(int, const command::Frames& frames) { return this->frames(frames.count); }
    Outcome perform(int line, const command::Until& until);
    Outcome perform(int line, const command::Swipe& swipe);
    Outcome perform(int line, const command::SwipeTo& swipe);
    // An injected event arrives with the next frame's events, so one frame is played for the
    // gesture to reach the game before the next line is read. The other gestures do the same.
    Outcome perform(int, const command::Drag& drag) {
        input_.drag(drag.from, drag.to);
        return frames(1);
    }
    // The pointer stays down until a release line, so frames lines in between make a long hold.
    Outcome perform(int, const command::Press& press) {
        input_.press(press.at);
        return frames(1);
    }
    Outcome perform(int, const command::Release& release) {
        input_.release(release.at);
        return frames(1);
    }
    Outcome perform(int line, const command::Touch& touch);
    Outcome perform(int line, const command::Click& click);
    Outcome perform(int, const command::Key& key);
    Outcome perform(int line, const command::Slide& slide);
    // The script gives no position, so the wheel turns over the point 0, 0.
    Outcome perform(int, const command::Wheel& wheel) {
        input_.wheel({0.0f, 0.0f}, wheel.notches);
        return frames(1);
    }
    Outcome perform(int, const command::Pause&) {
        engine_.injectEvent(engine::PauseEvent{true});
        return frames(1);
    }
    Outcome perform(int, const command::Resume&) {
        engine_.injectEvent(engine::PauseEvent{false});
        return frames(1);
    }
    Outcome perform(int line, const command::Clock& clock);
    Outcome perform(int, const command::Remote& remote) {
        backend_.receiveRemoteConfig(remote.values);
        return frames(1);
    }
    // No frame passes, so several ads lines in a row all apply before the next frame.
    Outcome perform(int, const command::AdsFill& fill) {
        backend_.adverts().setFill(fill.format, fill.placement, fill.fill);
        return GoOn{};
    }
    Outcome perform(int, const command::AdsEnd& end) {
        backend_.adverts().endShown(end.result);
        return GoOn{};
    }
    // Plays no frame: the state is the one the previous line left behind.
    Outcome perform(int, const command::Dump&) {
        engine::Trace::emit("state", watch_->state());
        return GoOn{};
    }
    Outcome perform(int, const command::Screenshot& screenshot);

    const Options& options_;
    engine::HeadlessBackend backend_;
    // Built on backend_, which is therefore declared first and destroyed after it. The members
    // below lean on the engine and go before it.
    engine::Engine engine_{backend_};
    TraceWriter trace_;
    InputDriver input_;
    TableScene table_;
    std::unique_ptr<TableWatch> watch_;
    std::unique_ptr<AutoPlayer> bot_;
    // Frames played so far. Only step() raises it, which is why every frame must go through step()
    // for the budget to hold.
    long long frames_ = 0;
};

// Piles are looked up first, so a pile hides a scene object of the same name. Returns the error
// text, or nothing once `out` points at the object found.
std::optional<std::string> Session::pileOrObject(const std::string& name,
                                                 const engine::SceneObject*& out) {
    if (CardsOwner* pile = table_.pile(name)) {
        out = &pile->sceneObject();
        return std::nullopt;
    }
    out = engine_.scene().find(name);
    if (!out)
        return "no pile or object named \"" + name + "\"";
    return std::nullopt;
}

// Of several objects of that name, the one opened last is the one a player sees.
std::optional<std::string> Session::newestButton(const std::string& name,
                                                 const engine::SceneObject*& out) {
    // A pile wins here as well; only other names are searched for the newest object.
    if (table_.pile(name))
        return pileOrObject(name, out);
    out = engine_.scene().findNewest(name);
    if (!out)
        return "no pile or active object named \"" + name + "\"";
    return std::nullopt;
}

// Waits for an event of the given type. The types seen so far are taken and dropped first, so an
// event from before this line does not count. With N = 3 the event may come in the first, second
// or third frame; with N = 0 the wait times out at once.
Outcome Session::perform(int line, const command::Until& until) {
    trace_.takeSeenTypes();
    for (int i = 0; i < until.frames; ++i) {
        // A game that quit or a spent frame budget ends the run, not the script with an error.
        if (finished())
            return GoOn{};
        step();
        if (trace_.takeSeenTypes().count(until.event))
            return GoOn{};
    }
    // The loop tests finished() only before a step, so a run that ended in the very last frame of
    // the wait is caught here and not reported as a timeout.
    if (finished())
        return GoOn{};
    std::cerr << "brisko: script line " << line << ": no \"" << until.event << "\" event within "
              << until.frames << " frames\n";
    // A code of its own lets the caller tell an event that never came from a faulty script.
    return EndRun{HeadlessGame::ExitUntilTimedOut};
}

Outcome Session::perform(int line, const command::Swipe& swipe) {
    const engine::SceneObject* pile = nullptr;
    if (auto error = pileOrObject(swipe.pile, pile))
        return fail(line, *error);
    input_.swipe(*pile, swipe.degrees);
    return frames(1);
}

// Both names are resolved before any event is sent, so a wrong second name leaves the table
// untouched.
Outcome Session::perform(int line, const command::SwipeTo& swipe) {
    const engine::SceneObject* pile = nullptr;
    const engine::SceneObject* towards = nullptr;
    if (auto error = pileOrObject(swipe.pile, pile))
        return fail(line, *error);
    if (auto error = pileOrObject(swipe.towards, towards))
        return fail(line, *error);
    input_.swipeTowards(*pile, *towards);
    return frames(1);
}

Outcome Session::perform(int line, const command::Touch& touch) {
    const engine::SceneObject* pile = nullptr;
    if (auto error = pileOrObject(touch.pile, pile))
        return fail(line, *error);
    input_.tap(*pile);
    return frames(1);
}

// Differs from touch in the lookup alone: newestButton() picks the newest of several objects of
// the same name.
Outcome Session::perform(int line, const command::Click& click) {
    const engine::SceneObject* button = nullptr;
    if (auto error = newestButton(click.name, button))
        return fail(line, *error);
    input_.tap(*button);
    return frames(1);
}

// Shift goes down before the key and up after it, so the key is covered for the whole hold. The
// release is only injected here and arrives with the next frame played: with one frame, the key is
// down in that frame and up in the one a later line plays.
Outcome Session::perform(int, const command::Key& key) {
    if (key.withShift)
        input_.key(engine::Key::Shift, true);
    input_.key(key.key, true);
    frames(key.frames);
    input_.key(key.key, false);
    if (key.withShift)
        input_.key(engine::Key::Shift, false);
    return GoOn{};
}

// An unknown name and an object without a slider give the same error. The router's own drag
// threshold is passed on, so that the driver can tell a drag from a press by the rule the game
// uses.
Outcome Session::perform(int line, const command::Slide& slide) {
    const engine::SceneObject* found = engine_.scene().find(slide.slider);
    const engine::Slider* slider = found ? found->findComponent<engine::Slider>() : nullptr;
    if (!slider)
        return fail(line, "no slider named \"" + slide.slider + "\"");
    input_.slide(*slider, slide.value, engine_.module<engine::PointerRouter>().dragThreshold);
    return frames(1);
}

// Moves the wall clock without playing a frame. A jump the clock refuses ends the run as a script
// error.
Outcome Session::perform(int line, const command::Clock& clock) {
    if (!backend_.virtualClock().jumpWallClock(std::chrono::duration<double>(clock.seconds)))
        return fail(line, "the wall clock cannot go that far: the system clock ends in April 2262");
    return GoOn{};
}

// The callback owns a copy of the path, as it may run after the command is gone. Success or
// failure goes to the trace as a "capture" event and does not change the exit code.
Outcome Session::perform(int, const command::Screenshot& screenshot) {
    engine::ScreenCapture::captureScreenshot(screenshot.path, [path = screenshot.path](bool ok) {
        engine::Trace::emit("capture", {{"path", path}, {"ok", ok}});
    });
    return frames(1);
}

// Each line is read and parsed when the one before it has been played.
int play(Session& session, Script& script) {
    // Once the run has finished, the remaining lines are not even read, so a mistake in them goes
    // unreported.
    while (!session.finished()) {
        ScriptStep step = script.next();
        if (const auto* error = std::get_if<ScriptError>(&step)) {
            std::cerr << "brisko: script line " << error->line << ": " << error->message << '\n';
            return HeadlessGame::ExitUsage;
        }
        if (std::holds_alternative<ScriptEnd>(step))
            break;
        const Outcome outcome = session.execute(std::get<ScriptCommand>(step));
        if (const auto* end = std::get_if<EndRun>(&outcome))
            return end->exitCode;
    }
    return HeadlessGame::ExitDone;
}

// Without a script the frame budget decides.
int play(Session& session) {
    // step() does all the work. With neither a budget nor a quit nor a trace failure, this goes on
    // forever.
    while (session.step()) {
    }
    return HeadlessGame::ExitDone;
}

}  // namespace

// The script is opened before the data folder is set or locked, so a wrong path ends the run
// without touching the folder.
int HeadlessGame::run(const Options& options) {
    std::ifstream scriptFile;
    if (!options.scriptPath.empty()) {
        if (const auto failure = openScript(options.scriptPath, scriptFile)) {
            std::cerr << "brisko: cannot read the script " << options.scriptPath << ": " << *failure
                      << '\n';
            return ExitUsage;
        }
    }
    CommandLine::applyShared(options);
    // Declared before the session, so it outlives the engine and the scene.
    const engine::DataFolderLock lock = CommandLine::lockDataFolder();
    if (lock.state() == engine::DataFolderLock::State::Taken) {
        std::cerr << "brisko: another copy of the game is running on the data folder "
                  << engine::Files::dataFolder().string()
                  << "; give this run a --data-dir of its own\n";
        return ExitDataFolderInUse;
    }
    if (!options.remoteConfigUrl.empty())
        std::cerr << "brisko: --remote-config works with the desktop game only; headless, the "
                     "script's remote lines stand in for it\n";

    Session session(options);
    if (!session.traceOk()) {
        std::cerr << "brisko: cannot write the trace " << options.tracePath << '\n';
        return ExitUsage;
    }
    std::optional<Script> script;
    // The script reads from this stream while the game plays, so scriptFile lives in run() beside
    // it.
    if (!options.scriptPath.empty())
        script.emplace(options.scriptPath == "-" ? std::cin : scriptFile);
    int code = script ? play(session, *script) : play(session);
    if (!session.finishTrace()) {
        std::cerr << "brisko: could not write the trace "
                  << (options.tracePath == "-" ? "to standard output" : options.tracePath)
                  << "; the run ended at frame " << session.frameCount() << '\n';
        // The first failure wins: a timed-out until keeps its 3, and only a run that was fine so
        // far becomes 5.
        code = code == ExitDone ? ExitTraceFailed : code;
    }
    // Also after a failed line or an 'until' that timed out: the picture shows where it stood.
    if (!options.screenshotPath.empty() && !session.screenshot(options.screenshotPath)) {
        std::cerr << "brisko: could not write the screenshot " << options.screenshotPath << '\n';
        // The same rule: if the trace failed too, its code stays.
        code = code == ExitDone ? ExitScreenshotFailed : code;
    }
    return code;
}

}  // namespace brisko
