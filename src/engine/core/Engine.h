// The running engine: the scene, the routines, the dispatcher and the frame loop over a backend.
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "engine/backend/Backend.h"
#include "engine/backend/InputEvents.h"
#include "engine/core/Dispatcher.h"
#include "engine/core/Random.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/core/TimeState.h"
#include "engine/ui/ScreenState.h"

namespace engine {

class RemoteValues;
class SettingsStore;

// Frame phases that modules above the core fill in (see docs/engine.md, "The frame").
enum class FramePhase {
    Input,   // after the backend's events were delivered: the UI event system
    Tweens,  // after the routines
    Render,  // after destruction: draw, then end-of-frame work such as capture
    Store,   // after the frame is on screen, beside the settings' save: other stored files
};

class Engine {
  public:
    explicit Engine(Backend& backend);
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;
    ~Engine();

    static Engine& current();
    static bool exists();

    Scene& scene() { return scene_; }
    RoutineScheduler& routines() { return routines_; }
    Dispatcher& dispatcher() { return dispatcher_; }
    Backend& backend() { return backend_; }

    // This engine's own state, which the class-wide names (Time, Screen, Settings, Random,
    // RemoteConfig) reach while it is the running engine: two engines share none of it.
    TimeState& time() { return time_; }
    ScreenState& screen() { return screen_; }
    SettingsStore& settings() { return *settings_; }
    RandomSource& random() { return random_; }
    RemoteValues& remote() { return *remote_; }

    // A module of the engine above the core (tweens, UI, input, audio), made on first use with
    // this engine as its only constructor argument and destroyed with the engine. A module's
    // constructor registers its phase work.
    template <class T>
    T& module() {
        const std::size_t slot = moduleSlot<T>();
        if (slot < modules_.size() && modules_[slot])
            return *static_cast<T*>(modules_[slot].get());
        // A module's constructor may ask for others, which take their slots first.
        auto made = std::make_shared<T>(*this);
        T& ref = *made;
        if (slot >= modules_.size())
            modules_.resize(slot + 1);
        modules_[slot] = std::move(made);
        moduleOrder_.push_back(slot);
        return ref;
    }

    // The module of class T if this engine has made it and it is not being destroyed, else null.
    template <class T>
    T* madeModule() {
        const std::size_t slot = moduleSlot<T>();
        return slot < modules_.size() ? static_cast<T*>(modules_[slot].get()) : nullptr;
    }

    // Runs `work` in `phase` of every frame, after work registered earlier for that phase.
    void onPhase(FramePhase phase, std::function<void()> work);
    // Delivered with the next frame's backend events, after them, exactly as if the backend had
    // reported it: scripted play and bots use this path.
    void injectEvent(PlatformEvent event) { injected_.push_back(std::move(event)); }
    // Pointer and key events go to this handler (the UI event system).
    void setInputHandler(std::function<void(const PlatformEvent&)> handler);

    // Run by launch(), once, before the scene's creation hooks: the services that start with
    // the application. Added before launch.
    void addLaunchHook(std::function<void()> hook) { launchHooks_.push_back(std::move(hook)); }
    // Starts the backend's remote configuration, runs the launch hooks, then the creation hooks
    // of the built scene, and delivers the launch-time pause(false).
    void launch();
    // One frame, in the documented order.
    void step();
    // Frames until quit is requested.
    void run();

    void requestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }
    bool paused() const { return paused_; }
    bool runsInBackground = false;

  private:
    void beginFrame();
    void deliverEvents();
    void runPhase(FramePhase phase);
    void tellStandingStill();

    Backend& backend_;
    // Before the scene, so that they outlive it.
    TimeState time_;
    ScreenState screen_;
    std::unique_ptr<SettingsStore> settings_;
    RandomSource random_;
    std::unique_ptr<RemoteValues> remote_;
    Scene scene_;
    RoutineScheduler routines_;
    Dispatcher dispatcher_;
    // A deque keeps the running work in place when a module adds more during the phase.
    std::deque<std::function<void()>> phases_[4];
    std::function<void(const PlatformEvent&)> inputHandler_;
    std::vector<PlatformEvent> events_;
    std::vector<PlatformEvent> injected_;
    std::vector<std::function<void()>> launchHooks_;
    // Each module class has a slot of its own, the same in every engine: finding a module is
    // an index, as the UI's input and drawing do several times a frame.
    static std::size_t nextModuleSlot();
    template <class T>
    static std::size_t moduleSlot() {
        static const std::size_t slot = nextModuleSlot();
        return slot;
    }
    std::vector<std::shared_ptr<void>> modules_;  // by slot; empty where not made
    std::vector<std::size_t> moduleOrder_;        // slots in the order made
    double lastFrameStart_ = -1.0;
    bool standingStill_ = false;  // as last told to the backend
    bool quitRequested_ = false;
    bool paused_ = false;
    bool launched_ = false;
    Engine* previous_ = nullptr;
};

}  // namespace engine
