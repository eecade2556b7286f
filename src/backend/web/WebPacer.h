// The browser's frame clock, and which of the display's frames run a frame of the game.
#pragma once

#include "backend/web/DisplayFrames.h"
#include "engine/backend/Clock.h"

namespace engine {

class WebPacer : public Clock {
  public:
    WebPacer();

    // Seconds since this pacer was made, from the page's performance clock; the same clock on
    // a worker (emscripten corrects for the worker's own time origin).
    double now() const override;
    double liveNow() const override { return now(); }
    std::chrono::system_clock::time_point wallClock() const override;

    // A display frame begins now: true when a frame at `targetFps` runs in it (DisplayFrames).
    bool frameDue(int targetFps) { return frames_.due(now(), targetFps); }
    void restart() { frames_.restart(); }
    long long frames() const { return frames_.frames(); }
    long long lateFrames() const { return frames_.lateFrames(); }
    double longestLate() const { return frames_.longestLate(); }

  private:
    double origin_;
    DisplayFrames frames_;
};

}  // namespace engine
