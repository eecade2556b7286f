// One engine's frame times, time scale and pacing, as Time reads them for the running engine.
#pragma once

#include <cstdint>

namespace engine {

// Read by game code at any time; the frame times are written only by the owning engine's loop.
class TimeState {
  public:
    float frameDelta() const { return frameDelta_; }
    float unscaledFrameDelta() const { return unscaledFrameDelta_; }
    double time() const { return time_; }
    double realTime() const { return realtime_; }
    std::int64_t frameCount() const { return frameCount_; }
    bool frameInProgress() const { return frameInProgress_; }

    float timeScale() const { return timeScale_; }
    void setTimeScale(float scale) { timeScale_ = scale < 0.0f ? 0.0f : scale; }
    int targetFps() const { return targetFps_; }
    void setTargetFps(int fps) { targetFps_ = fps; }
    int vsyncBlanks() const { return vsyncBlanks_; }
    void setVsyncBlanks(int count) { vsyncBlanks_ = count; }

  private:
    friend class Engine;

    float frameDelta_ = 0.0f;
    float unscaledFrameDelta_ = 0.0f;
    double time_ = 0.0;
    double realtime_ = 0.0;
    std::int64_t frameCount_ = 0;
    bool frameInProgress_ = false;
    float timeScale_ = 1.0f;
    int targetFps_ = 60;
    int vsyncBlanks_ = 0;
};

}  // namespace engine
