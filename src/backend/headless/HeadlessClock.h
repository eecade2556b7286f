// The headless backend's clocks: a virtual frame clock that ticks once a frame, a wall clock
// that starts at the same date in every run, and the machine's time for the live clock.
#pragma once

#include <chrono>
#include <cstdint>

#include "engine/backend/Clock.h"

namespace engine {

class HeadlessClock : public Clock {
  public:
    static constexpr int kFramesPerSecond = 60;
    // Where the wall clock starts, 2026-01-01 00:00:00 UTC, in every run: dates the game stores
    // replay like everything else.
    static constexpr std::chrono::system_clock::time_point kWallClockStart{
        std::chrono::seconds(1'767'225'600)};

    HeadlessClock();

    double now() const override;
    double liveNow() const override;
    std::chrono::system_clock::time_point wallClock() const override;

    // One frame on: 1/60 s.
    void tick() { ++ticks_; }
    std::int64_t ticks() const { return ticks_; }
    // Moves the wall clock, not the monotonic one (a clock change, a long sleep of the device).
    // False, the clock unmoved, for a jump backwards or past the latest time the system clock
    // holds (its nanoseconds since 1970 are 64 bits: April 2262).
    bool jumpWallClock(std::chrono::duration<double> by);
    void setWallClockStart(std::chrono::system_clock::time_point start) { wallStart_ = start; }

  private:
    std::int64_t ticks_ = 0;
    std::chrono::system_clock::time_point wallStart_;
    std::chrono::steady_clock::time_point liveStart_;
    std::chrono::system_clock::duration wallOffset_{0};
};

}  // namespace engine
