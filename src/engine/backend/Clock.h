// The backend's clocks: the frame clock, the live clock and the wall clock.
#pragma once

#include <chrono>

namespace engine {

class Clock {
  public:
    virtual ~Clock() = default;
    // Monotonic seconds since launch: the clock the engine samples at each frame's start.
    virtual double now() const = 0;
    // Monotonic seconds read at the call, for timing work inside a frame; safe from any thread.
    // The desktop's frame clock itself; the headless backend, whose frame clock is virtual and
    // stands still within a frame, gives real time instead.
    virtual double liveNow() const = 0;
    // The wall clock, for dates the game stores.
    virtual std::chrono::system_clock::time_point wallClock() const = 0;
};

}  // namespace engine
