// The browser's frame clock, and which of the display's frames run a frame of the game.
#pragma once

#include "engine/backend/Clock.h"

namespace engine {

// The browser calls the page once a display frame (requestAnimationFrame); the game may want
// fewer frames than the display shows (30 a second on a 60 Hz screen, 60 on a 120 Hz one), so
// each display frame asks whether a game frame is due in it. The schedule is the desktop's
// (FramePacer): one period after the last due time, counted late when it starts after that
// time; but a display frame comes only every so often, so "after" means past the display
// frame nearest to the due time.
class WebPacer : public Clock {
  public:
    WebPacer();

    // Seconds since this pacer was made, from the page's performance clock; the same clock on
    // a worker (emscripten corrects for the worker's own time origin).
    double now() const override;
    double liveNow() const override { return now(); }
    std::chrono::system_clock::time_point wallClock() const override;

    // A display frame begins at `now`: true when a game frame at `targetFps` should run in it,
    // counted then. At 0 or less every display frame runs one, uncounted.
    bool frameDue(double now, int targetFps);
    // The loop stopped while the game stood still: the next frame starts a fresh schedule and
    // is not late, however long the stop.
    void restart() { due_ = -1.0; }

    // Whether a display frame at `now` runs the frame due at `due`: the one nearest to it does,
    // and any later one.
    static bool runsNow(double now, double due, double displayInterval);
    // Seconds between display frames, followed from their arrivals (60 Hz until there are two).
    double displayInterval() const { return interval_; }

    long long frames() const { return frames_; }
    long long lateFrames() const { return lateFrames_; }

  private:
    void noteDisplayFrame(double now);

    double origin_;
    double due_ = -1.0;  // when the next game frame is due; negative: the schedule starts afresh
    double lastDisplayFrame_ = -1.0;
    double interval_ = 1.0 / 60.0;
    long long frames_ = 0;
    long long lateFrames_ = 0;
};

}  // namespace engine
