// Which of the display's frames run a frame of the game, and which of those came late: the
// browser's pacing, apart from its clock.
#pragma once

#include <algorithm>

namespace engine {

// The browser calls the page once a display frame (requestAnimationFrame); the game may want
// fewer frames than the display shows (30 a second on a 60 Hz screen, 60 on a 120 Hz one). The
// schedule is the desktop's (FramePacer): a frame is due one period after the last one was,
// and late when it starts after that time; but display frames come only every so often, so the
// display frame nearest to the due time runs it, and it is late only when it starts more than a
// display frame after that time: a display frame was missed.
class DisplayFrames {
  public:
    // A display frame begins at `now` (seconds): true when a frame at `targetFps` runs in it,
    // counted then. At 0 or less every display frame runs one, uncounted.
    bool due(double now, int targetFps) {
        noteDisplayFrame(now);
        if (targetFps <= 0) {
            due_ = -1.0;
            return true;
        }
        if (due_ >= 0.0 && now < due_ - interval_ / 2.0)
            return false;
        ++frames_;
        const double period = 1.0 / targetFps;
        const bool late = due_ >= 0.0 && now > due_ + interval_;
        if (late) {
            ++lateFrames_;
            longestLate_ = std::max(longestLate_, (now - due_) / period);
        }
        // On time the cadence is kept, so that 50 frames a second on a 60 Hz display average
        // 50; a late frame starts it again from now, so that there is no burst to catch up,
        // and a display a hair slower than the target does not fall ever further behind.
        due_ = (due_ < 0.0 || late ? now : due_) + period;
        return true;
    }
    // The loop stopped while the game stood still: the next frame starts a fresh schedule and
    // is not late, however long the stop.
    void restart() { due_ = -1.0; }

    // Seconds between display frames, followed from their arrivals (60 Hz until there are two).
    double interval() const { return interval_; }
    long long frames() const { return frames_; }
    long long lateFrames() const { return lateFrames_; }
    // The most periods by which a late frame started after it was due; 0 while none was late.
    double longestLate() const { return longestLate_; }

  private:
    // Displays show 30 to 240 frames a second; a gap outside that is a stall or a hidden page,
    // not the display's rate. The estimate moves a tenth of the way to each new gap.
    void noteDisplayFrame(double now) {
        const double gap = now - lastDisplayFrame_;
        if (lastDisplayFrame_ >= 0.0 && gap >= 1.0 / 250.0 && gap <= 1.0 / 25.0)
            interval_ += (gap - interval_) * 0.1;
        lastDisplayFrame_ = now;
    }

    double due_ = -1.0;  // when the next frame is due; negative: the schedule starts afresh
    double lastDisplayFrame_ = -1.0;
    double interval_ = 1.0 / 60.0;
    long long frames_ = 0;
    long long lateFrames_ = 0;
    double longestLate_ = 0.0;
};

}  // namespace engine
