// Sleeping to the frame's start, in one sleep.
#include "backend/sdl/FramePacer.h"

#include <SDL_timer.h>

#include <chrono>
#include <thread>

namespace engine {

FramePacer::FramePacer()
    : origin_(SDL_GetPerformanceCounter()),
      ticksPerSecond_(static_cast<double>(SDL_GetPerformanceFrequency())) {}

double FramePacer::now() const {
    return static_cast<double>(SDL_GetPerformanceCounter() - origin_) / ticksPerSecond_;
}

std::chrono::system_clock::time_point FramePacer::wallClock() const {
    return std::chrono::system_clock::now();
}

double FramePacer::nextStart(double lastStart, double now, double period) {
    if (lastStart < 0.0 || now - (lastStart + period) >= period)
        return now;
    return lastStart + period;
}

void FramePacer::endFrame(int targetFps) {
    if (targetFps <= 0) {
        lastStart_ = -1.0;
        return;
    }
    const double period = 1.0 / targetFps;
    const double finished = now();
    ++frames_;
    if (lastStart_ >= 0.0 && finished > lastStart_ + period)
        ++lateFrames_;
    const double start = nextStart(lastStart_, finished, period);
    sleepUntil(start);
    lastStart_ = start;
}

void FramePacer::sleepUntil(double time) const {
    // One sleep to the frame's start: clock_nanosleep wakes within tens of microseconds, and a
    // single wake-up a frame keeps an idle game's CPU low.
    const double left = time - now();
    if (left > 0.0)
        std::this_thread::sleep_for(std::chrono::duration<double>(left));
}

}  // namespace engine
