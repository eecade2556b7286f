// Frame time, time scale, real time since start and the frame-rate settings of the running engine.
#pragma once

#include <cstdint>

#include "engine/core/TimeState.h"

namespace engine {

// The class-wide names the game reads: each forwards to the running engine's own TimeState,
// which the engine names here as it starts and ends (inline, since routines and tweens ask
// several times a frame each). With no engine running they read a fresh engine's values and the
// setters change a stand-in that no engine sees.
class Time {
  public:
    // Scaled duration of the last frame, in seconds.
    static float frameDelta() { return state_->frameDelta(); }
    static float unscaledFrameDelta() { return state_->unscaledFrameDelta(); }
    // Scaled seconds since launch: the sum of every frame's frameDelta.
    static double time() { return state_->time(); }
    // Seconds since launch on the backend's clock, unaffected by the time scale, as sampled at
    // the frame's start.
    static double realTime() { return state_->realTime(); }
    // The running backend's live clock (Backend::liveNow), read at the call: for measuring work
    // inside a frame. Safe from any thread. With no engine running, a steady clock of the process.
    static double liveSeconds();
    // The index of the frame running now, or of the next one between frames.
    static std::int64_t frameCount() { return state_->frameCount(); }
    static bool frameInProgress() { return state_->frameInProgress(); }

    static float timeScale() { return state_->timeScale(); }
    static void setTimeScale(float scale) { state_->setTimeScale(scale); }

    // Frames a second the loop aims at; 0 or less means as fast as the backend allows.
    static int targetFps() { return state_->targetFps(); }
    static void setTargetFps(int fps) { state_->setTargetFps(fps); }
    // 0 turns vertical sync off; 1 waits for every blank.
    static int vsyncBlanks() { return state_->vsyncBlanks(); }
    static void setVsyncBlanks(int count) { state_->setVsyncBlanks(count); }

    // Sums and differences of frame times drift by a few ulps; waits and throttles treat
    // anything due within this margin as due.
    static constexpr double kTolerance = 1e-9;

    // Longest frame the game is told about, so that a stall does not make everything jump.
    static constexpr float kMaximumDeltaTime = 1.0f / 3.0f;

  private:
    friend class Engine;
    static inline TimeState standin_;
    static inline TimeState* state_ = &standin_;
};

}  // namespace engine
