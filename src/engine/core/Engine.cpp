// The frame loop.
#include "engine/core/Engine.h"

#include <algorithm>
#include <atomic>
#include <cassert>
#include <chrono>
#include <mutex>

#include "engine/backend/Clock.h"
#include "engine/backend/EventSource.h"
#include "engine/backend/RemoteTransport.h"
#include "engine/core/Time.h"
#include "engine/remote/RemoteConfig.h"
#include "engine/storage/Settings.h"

namespace engine {
namespace {
Engine* currentEngine = nullptr;

// The clock whose live time Time::liveSeconds reads. Other threads read it, so it changes
// only under the lock, and an engine being destroyed is never read from.
std::mutex liveClockMutex;
const Clock* liveClock = nullptr;

void setLiveClock(const Clock* clock) {
    std::lock_guard lock(liveClockMutex);
    liveClock = clock;
}
}  // namespace

Engine::Engine(Backend& backend)
    : backend_(backend),
      settings_(std::make_unique<SettingsStore>(false)),
      random_(RandomSource::forNewEngine()),
      remote_(std::make_unique<RemoteValues>()),
      previous_(currentEngine) {
    currentEngine = this;
    Time::state_ = &time_;
    setLiveClock(&backend_.clock());
}

Engine::~Engine() {
    // Listeners to the window's shape belong to this engine's scene.
    screen_.shapeChanged().removeAllListeners();
    // Nothing may be posted to the dispatcher once it is gone.
    if (launched_)
        backend_.remoteTransport().stopDelivering();
    // Routine frames first: their locals may hold handles into the scene.
    routines_.clear();
    // Modules go newest first: a later module may use an earlier one until its end.
    // Each is moved out first: its destructor may still ask for a module, which may grow the
    // table.
    for (auto it = moduleOrder_.rbegin(); it != moduleOrder_.rend(); ++it) {
        std::shared_ptr<void> doomed = std::move(modules_[*it]);
        doomed.reset();
    }
    for (auto& works : phases_)
        works.clear();
    // The last frame's changes are on disk already; these are the ones made since.
    settings_->flush();
    currentEngine = previous_;
    Time::state_ = previous_ ? &previous_->time_ : &Time::standin_;
    setLiveClock(previous_ ? &previous_->backend_.clock() : nullptr);
}

std::size_t Engine::nextModuleSlot() {
    static std::atomic<std::size_t> slots{0};
    return slots++;
}

Engine& Engine::current() {
    assert(currentEngine && "no engine is running");
    return *currentEngine;
}

bool Engine::exists() {
    return currentEngine != nullptr;
}

void Engine::onPhase(FramePhase phase, std::function<void()> work) {
    phases_[static_cast<int>(phase)].push_back(std::move(work));
}

void Engine::setInputHandler(std::function<void(const PlatformEvent&)> handler) {
    inputHandler_ = std::move(handler);
}

void Engine::runPhase(FramePhase phase) {
    // Index loop: work may create a module, whose constructor adds work to this very phase.
    auto& works = phases_[static_cast<int>(phase)];
    for (std::size_t i = 0; i < works.size(); ++i)
        works[i]();
}

void Engine::launch() {
    if (launched_)
        return;
    launched_ = true;
    backend_.remoteTransport().startDelivering(dispatcher_);
    for (const auto& hook : launchHooks_)
        hook();
    scene_.launch();
    scene_.pauseAll(false);
}

void Engine::beginFrame() {
    const double now = backend_.clock().now();
    const int fps = time_.targetFps_ > 0 ? time_.targetFps_ : 60;
    double elapsed = lastFrameStart_ < 0.0 ? 1.0 / fps : now - lastFrameStart_;
    // The backend may have slept through a still game until an event came: that sleep is no
    // frame's time. A still frame counts one period, as it would paced.
    if (standingStill_)
        elapsed = std::min(elapsed, 1.0 / fps);
    lastFrameStart_ = now;
    time_.realtime_ = now;
    time_.unscaledFrameDelta_ = std::min(static_cast<float>(elapsed), Time::kMaximumDeltaTime);
    time_.frameDelta_ =
        paused_ && !runsInBackground ? 0.0f : time_.unscaledFrameDelta_ * time_.timeScale_;
    time_.time_ += time_.frameDelta_;
}

void Engine::deliverEvents() {
    events_.clear();
    backend_.events().pollEvents(events_);
    events_.insert(events_.end(), std::make_move_iterator(injected_.begin()),
                   std::make_move_iterator(injected_.end()));
    injected_.clear();
    for (const auto& event : events_) {
        if (const auto* pause = std::get_if<PauseEvent>(&event)) {
            if (pause->paused == paused_)
                continue;
            paused_ = pause->paused;
            scene_.pauseAll(paused_);
        } else if (std::holds_alternative<QuitEvent>(event)) {
            requestQuit();
        } else if (const auto* size = std::get_if<ResizeEvent>(&event)) {
            screen_.resized(*size);
        } else if (inputHandler_) {
            inputHandler_(event);
        }
    }
}

void Engine::step() {
    launch();
    time_.frameInProgress_ = true;
    beginFrame();
    deliverEvents();
    // In the background the game stands still unless it asked to run there.
    if (!paused_ || runsInBackground) {
        runPhase(FramePhase::Input);
        scene_.startPending();
        scene_.updateAll();
        routines_.resumeDue();
        runPhase(FramePhase::Tweens);
        dispatcher_.runPending();
        scene_.destroyMarked();
        routines_.collect();
        runPhase(FramePhase::Render);
    }
    ++time_.frameCount_;
    time_.frameInProgress_ = false;
    tellStandingStill();
    backend_.endFrame(time_.targetFps_);
    // After all of the frame's work, pause hooks included, so one result is one write; and
    // after the frame is on screen, so that a write (a new player's first one at launch) never
    // holds a picture up.
    runPhase(FramePhase::Store);
    settings_->flush();
}

// A frame that asked to quit is the last: the backend must not sleep after it.
void Engine::tellStandingStill() {
    const bool still = paused_ && !runsInBackground && !quitRequested_;
    if (still == standingStill_)
        return;
    standingStill_ = still;
    backend_.standStill(still);
}

void Engine::run() {
    while (!quitRequested_)
        step();
}

double Time::liveSeconds() {
    {
        std::lock_guard lock(liveClockMutex);
        if (liveClock)
            return liveClock->liveNow();
    }
    static const auto processStart = std::chrono::steady_clock::now();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - processStart).count();
}

}  // namespace engine
