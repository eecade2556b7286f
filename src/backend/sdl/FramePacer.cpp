// Sleeping to the frame's end: SDL_Delay for the bulk, short sleeps for the last stretch.
#include "backend/sdl/FramePacer.h"

#include <SDL_timer.h>

#include <chrono>
#include <thread>

namespace engine {
namespace {

// SDL_Delay may oversleep by about a millisecond; it stops short by that much.
constexpr double kCoarseMargin = 0.002;
constexpr auto kFineStep = std::chrono::microseconds(200);

}  // namespace

FramePacer::FramePacer()
    : origin_(SDL_GetPerformanceCounter()),
      ticksPerSecond_(static_cast<double>(SDL_GetPerformanceFrequency())) {}

double FramePacer::now() const {
    return static_cast<double>(SDL_GetPerformanceCounter() - origin_) / ticksPerSecond_;
}

double FramePacer::nextStart(double lastStart, double now, double period) {
    if (lastStart < 0.0 || now - (lastStart + period) >= period)
        return now;
    return lastStart + period;
}

void FramePacer::endFrame(int targetFrameRate) {
    if (targetFrameRate <= 0) {
        lastStart_ = -1.0;
        return;
    }
    const double start = nextStart(lastStart_, now(), 1.0 / targetFrameRate);
    sleepUntil(start);
    lastStart_ = start;
}

void FramePacer::sleepUntil(double time) const {
    const double coarse = time - now() - kCoarseMargin;
    if (coarse > 0.0)
        SDL_Delay(static_cast<Uint32>(coarse * 1000.0));
    // Short sleeps rather than a spin: the core stays free, the wake is within a fraction of
    // a millisecond.
    while (now() < time)
        std::this_thread::sleep_for(kFineStep);
}

}  // namespace engine
