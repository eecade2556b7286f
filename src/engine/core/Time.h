// Frame time, time scale, real time since start and the frame-rate settings of the running engine.
#pragma once

#include <cstdint>

namespace engine {

class Engine;

// Read by game code at any time; written only by the engine's frame loop.
class Time {
  public:
    // Scaled duration of the last frame, in seconds.
    static float frameDelta() { return frameDelta_; }
    static float unscaledFrameDelta() { return unscaledFrameDelta_; }
    // Scaled seconds since launch: the sum of every frame's frameDelta.
    static double time() { return time_; }
    // Seconds since launch on the backend's clock, unaffected by the time scale.
    static double realTime() { return realtime_; }
    // The index of the frame running now, or of the next one between frames.
    static std::int64_t frameCount() { return frameCount_; }
    static bool frameInProgress() { return frameInProgress_; }

    static float timeScale() { return timeScale_; }
    static void setTimeScale(float scale) { timeScale_ = scale < 0.0f ? 0.0f : scale; }

    // Frames a second the loop aims at; 0 or less means as fast as the backend allows.
    static int targetFps() { return targetFps_; }
    static void setTargetFps(int fps) { targetFps_ = fps; }
    // 0 turns vertical sync off; 1 waits for every blank.
    static int vsyncBlanks() { return vsyncBlanks_; }
    static void setVsyncBlanks(int count) { vsyncBlanks_ = count; }

    // Sums and differences of frame times drift by a few ulps; waits and throttles treat
    // anything due within this margin as due.
    static constexpr double kTolerance = 1e-9;

    // Longest frame the game is told about, so that a stall does not make everything jump.
    static constexpr float kMaximumDeltaTime = 1.0f / 3.0f;

  private:
    friend class Engine;
    static void reset();

    static inline float frameDelta_ = 0.0f;
    static inline float unscaledFrameDelta_ = 0.0f;
    static inline double time_ = 0.0;
    static inline double realtime_ = 0.0;
    static inline std::int64_t frameCount_ = 0;
    static inline bool frameInProgress_ = false;
    static inline float timeScale_ = 1.0f;
    static inline int targetFps_ = 60;
    static inline int vsyncBlanks_ = 0;
};

}  // namespace engine
