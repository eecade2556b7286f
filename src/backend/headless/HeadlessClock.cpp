// The headless backend's virtual clock: exactly 1/60 s a frame, whatever the machine does.
#include "backend/headless/HeadlessClock.h"

namespace engine {

HeadlessClock::HeadlessClock()
    : wallStart_(kWallClockStart), liveStart_(std::chrono::steady_clock::now()) {}

// Ticks are counted, not summed, so that 60 frames make exactly one second.
double HeadlessClock::now() const {
    return static_cast<double>(ticks_) / kFramesPerSecond;
}

double HeadlessClock::liveNow() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - liveStart_).count();
}

// A clock jumped to its latest time stays there while the frames go on.
std::chrono::system_clock::time_point HeadlessClock::wallClock() const {
    using Clock = std::chrono::system_clock;
    const auto elapsed =
        std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(now()));
    const auto jumped = wallStart_ + wallOffset_;
    return jumped > Clock::time_point::max() - elapsed ? Clock::time_point::max()
                                                       : jumped + elapsed;
}

bool HeadlessClock::jumpWallClock(std::chrono::duration<double> by) {
    using Duration = std::chrono::system_clock::duration;
    // Compared as floating point first: a larger count than the clock's holds cannot be cast.
    const std::chrono::duration<double, Duration::period> ticks = by;
    const auto room = std::chrono::system_clock::time_point::max() - wallClock();
    if (!(ticks.count() >= 0) || ticks.count() >= static_cast<double>(room.count()))
        return false;
    wallOffset_ += std::chrono::duration_cast<Duration>(ticks);
    return true;
}

}  // namespace engine
