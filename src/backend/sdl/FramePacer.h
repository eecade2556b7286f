// The desktop's clocks and the wait that holds the loop to its frame rate without vertical sync.
#pragma once

#include <SDL_stdinc.h>

#include "engine/backend/Clock.h"

namespace engine {

// The desktop's clock face too: its frame clock is the live one.
class FramePacer : public Clock {
  public:
    FramePacer();

    // Seconds since this pacer was made, from the performance counter.
    double now() const override;
    double liveNow() const override { return now(); }
    std::chrono::system_clock::time_point wallClock() const override;
    // Sleeps out the rest of the frame at `targetFps`; no wait at 0 or less.
    void endFrame(int targetFps);

    // When the next frame may start: one period after the last start, unless the loop fell a
    // whole period behind, when the schedule restarts from now rather than rushing to catch up.
    // The loop slept for as long as it took (the game stood still, waiting for events): the
    // next frame starts the schedule afresh, and is not late.
    void restart() { lastStart_ = -1.0; }

    static double nextStart(double lastStart, double now, double period);

    // Frames paced so far, and how many of them overran their period, so that the next one
    // started late: the count a smooth animation must keep at zero.
    long long frames() const { return frames_; }
    long long lateFrames() const { return lateFrames_; }

  private:
    void sleepUntil(double time) const;

    Uint64 origin_;
    double ticksPerSecond_;
    double lastStart_ = -1.0;
    long long frames_ = 0;
    long long lateFrames_ = 0;
};

}  // namespace engine
