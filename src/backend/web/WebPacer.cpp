// Choosing the display frames that run the game's, and counting the late ones.
#include "backend/web/WebPacer.h"

#include <emscripten/emscripten.h>

#include <algorithm>

namespace engine {

namespace {
// Display frames come at 30 to 240 a second; a gap beyond that range is a stall or a hidden
// page, not the display's rate.
constexpr double kShortestInterval = 1.0 / 250.0;
constexpr double kLongestInterval = 1.0 / 25.0;
// How quickly the estimate follows a new rate: a tenth of the way each frame.
constexpr double kFollowing = 0.1;
}  // namespace

WebPacer::WebPacer() : origin_(emscripten_get_now() / 1000.0) {}

double WebPacer::now() const {
    return emscripten_get_now() / 1000.0 - origin_;
}

std::chrono::system_clock::time_point WebPacer::wallClock() const {
    return std::chrono::system_clock::now();
}

bool WebPacer::runsNow(double now, double due, double displayInterval) {
    return due < 0.0 || now >= due - displayInterval / 2.0;
}

void WebPacer::noteDisplayFrame(double now) {
    const double gap = now - lastDisplayFrame_;
    if (lastDisplayFrame_ >= 0.0 && gap >= kShortestInterval && gap <= kLongestInterval)
        interval_ += (gap - interval_) * kFollowing;
    lastDisplayFrame_ = now;
}

bool WebPacer::frameDue(double now, int targetFps) {
    noteDisplayFrame(now);
    if (targetFps <= 0) {
        due_ = -1.0;
        return true;
    }
    if (!runsNow(now, due_, interval_))
        return false;
    const double period = 1.0 / targetFps;
    ++frames_;
    const bool late = due_ >= 0.0 && now > due_ + interval_ / 2.0;
    if (late)
        ++lateFrames_;
    // An early start keeps the cadence, so that 50 frames a second on a 60 Hz display average
    // 50; a late one starts it again from now, so that a display a hair slower than the target
    // does not fall further behind with every frame.
    due_ = (due_ < 0.0 || now > due_ ? now : due_) + period;
    return true;
}

}  // namespace engine
