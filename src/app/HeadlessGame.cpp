// Running the headless game: set-up, the script's commands, the frame budget.
#include "app/HeadlessGame.h"

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <system_error>

#include "app/AdvertControl.h"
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
    if (path == "-")
        return std::nullopt;
    file.open(path);
    if (!file)
        return std::generic_category().message(errno);
    std::error_code ignored;
    if (std::filesystem::is_directory(path, ignored))
        return "a folder";
    return std::nullopt;
}

// One run: the engine, the scene and what drives them.
class Session {
  public:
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
        table_ = TableScene::build(engine_);
        watch_ = std::make_unique<TableWatch>(engine_, table_);
        if (options.autoplay)
            bot_ = std::make_unique<AutoPlayer>(engine_, table_, input_);
        engine_.launch();
    }

    bool traceOk() const { return trace_.ok(); }
    bool finishTrace() { return trace_.finish(); }
    long long frameCount() const { return frames_; }
    // A picture of the last frame, outside any frame.
    bool screenshot(const std::string& pngPath) {
        const engine::CaptureResult shot;
        backend_.capture(pngPath, shot);
        return shot.isWritten();
    }

    // False when the frame budget is spent or the game quit.
    bool step() {
        if (finished())
            return false;
        engine_.step();
        ++frames_;
        return !finished();
    }
    // A trace that cannot be written ends the run: what follows would be lost.
    bool finished() const {
        return engine_.quitRequested() || (options_.frames && frames_ >= *options_.frames) ||
               trace_.failed();
    }

    // The exit code of a failed command, or -1 to go on.
    int execute(const ScriptCommand& command);

  private:
    std::optional<std::string> pileOrObject(const std::string& name,
                                            const engine::SceneObject*& out);
    std::optional<std::string> newestButton(const std::string& name,
                                            const engine::SceneObject*& out);
    int frames(long long count) {
        for (long long i = 0; i < count; ++i)
            if (!step())
                break;
        return -1;
    }
    int until(const ScriptCommand& command);
    int fail(const ScriptCommand& command, const std::string& message) {
        std::cerr << "brisko: script line " << command.line << ": " << message << '\n';
        return HeadlessGame::ExitUsage;
    }

    const Options& options_;
    engine::HeadlessBackend backend_;
    engine::Engine engine_{backend_};
    TraceWriter trace_;
    InputDriver input_;
    TableScene table_;
    std::unique_ptr<TableWatch> watch_;
    std::unique_ptr<AutoPlayer> bot_;
    long long frames_ = 0;
};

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
    if (table_.pile(name))
        return pileOrObject(name, out);
    out = engine_.scene().findNewest(name);
    if (!out)
        return "no pile or active object named \"" + name + "\"";
    return std::nullopt;
}

int Session::until(const ScriptCommand& command) {
    trace_.takeSeenTypes();
    const auto limit = static_cast<long long>(command.numbers[0]);
    for (long long i = 0; i < limit; ++i) {
        // A game that quit or a spent frame budget ends the run, not the script with an error.
        if (finished())
            return -1;
        step();
        if (trace_.takeSeenTypes().count(command.name))
            return -1;
    }
    if (finished())
        return -1;
    std::cerr << "brisko: script line " << command.line << ": no \"" << command.name
              << "\" event within " << limit << " frames\n";
    return HeadlessGame::ExitUntilTimedOut;
}

int Session::execute(const ScriptCommand& command) {
    using Kind = ScriptCommand::Kind;
    const engine::SceneObject* object = nullptr;
    const engine::SceneObject* target = nullptr;
    switch (command.kind) {
        case Kind::Frames:
            return frames(static_cast<long long>(command.numbers[0]));
        case Kind::Until:
            return until(command);
        case Kind::Swipe:
            if (auto error = pileOrObject(command.name, object))
                return fail(command, *error);
            if (!command.target.empty()) {
                if (auto error = pileOrObject(command.target, target))
                    return fail(command, *error);
                input_.swipeTowards(*object, *target);
            } else {
                input_.swipe(*object, static_cast<float>(command.numbers[0]));
            }
            return frames(1);
        case Kind::Drag:
            input_.drag(
                {static_cast<float>(command.numbers[0]), static_cast<float>(command.numbers[1])},
                {static_cast<float>(command.numbers[2]), static_cast<float>(command.numbers[3])});
            return frames(1);
        case Kind::Press:
        case Kind::Release: {
            const engine::Vec2 at{static_cast<float>(command.numbers[0]),
                                  static_cast<float>(command.numbers[1])};
            command.kind == Kind::Press ? input_.press(at) : input_.release(at);
            return frames(1);
        }
        case Kind::Touch:
        case Kind::Click:
            if (auto error = command.kind == Kind::Click ? newestButton(command.name, object)
                                                         : pileOrObject(command.name, object))
                return fail(command, *error);
            input_.tap(*object);
            return frames(1);
        case Kind::Key: {
            if (command.withShift)
                input_.key(engine::Key::Shift, true);
            input_.key(command.key, true);
            frames(static_cast<long long>(command.numbers[0]));
            input_.key(command.key, false);
            if (command.withShift)
                input_.key(engine::Key::Shift, false);
            return -1;
        }
        case Kind::Pause:
        case Kind::Resume:
            engine_.injectEvent(engine::PauseEvent{command.kind == Kind::Pause});
            return frames(1);
        case Kind::Clock:
            if (!backend_.jumpWallClock(std::chrono::duration<double>(command.numbers[0])))
                return fail(command,
                            "the wall clock cannot go that far: the system clock ends "
                            "in April 2262");
            return -1;
        case Kind::Remote:
            backend_.receiveRemoteConfig(nlohmann::json::parse(command.target));
            return frames(1);
        case Kind::Dump:
            engine::Trace::emit("state", watch_->state());
            return -1;
        case Kind::Slide: {
            const engine::SceneObject* found = engine_.scene().find(command.name);
            const engine::Slider* slider = found ? found->findComponent<engine::Slider>() : nullptr;
            if (!slider)
                return fail(command, "no slider named \"" + command.name + "\"");
            input_.slide(*slider, static_cast<float>(command.numbers[0]),
                         engine_.module<engine::PointerRouter>().dragThreshold);
            return frames(1);
        }
        case Kind::Wheel:
            input_.wheel({0.0f, 0.0f}, static_cast<float>(command.numbers[0]));
            return frames(1);
        case Kind::Ads:
            AdvertControl::apply(command, backend_.adverts());
            return -1;
        case Kind::Screenshot: {
            const std::string path = command.name;
            engine::ScreenCapture::captureScreenshot(path, [path](bool ok) {
                engine::Trace::emit("capture", {{"path", path}, {"ok", ok}});
            });
            return frames(1);
        }
    }
    return -1;
}

// Each line is read and parsed when the one before it has been played.
int play(Session& session, Script& script) {
    while (!session.finished()) {
        ScriptStep step = script.next();
        if (const auto* error = std::get_if<ScriptError>(&step)) {
            std::cerr << "brisko: script line " << error->line << ": " << error->message << '\n';
            return HeadlessGame::ExitUsage;
        }
        if (std::holds_alternative<ScriptEnd>(step))
            break;
        if (int code = session.execute(std::get<ScriptCommand>(step)); code >= 0)
            return code;
    }
    return HeadlessGame::ExitDone;
}

// Without a script the frame budget decides.
int play(Session& session) {
    while (session.step()) {
    }
    return HeadlessGame::ExitDone;
}

}  // namespace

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
    if (!options.scriptPath.empty())
        script.emplace(options.scriptPath == "-" ? std::cin : scriptFile);
    int code = script ? play(session, *script) : play(session);
    if (!session.finishTrace()) {
        std::cerr << "brisko: could not write the trace "
                  << (options.tracePath == "-" ? "to standard output" : options.tracePath)
                  << "; the run ended at frame " << session.frameCount() << '\n';
        code = code == ExitDone ? ExitTraceFailed : code;
    }
    // Also after a failed line or an 'until' that timed out: the picture shows where it stood.
    if (!options.screenshotPath.empty() && !session.screenshot(options.screenshotPath)) {
        std::cerr << "brisko: could not write the screenshot " << options.screenshotPath << '\n';
        code = code == ExitDone ? ExitScreenshotFailed : code;
    }
    return code;
}

}  // namespace brisko
