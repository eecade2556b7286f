// The frame schedule: a steady cadence, no rush to catch up after a stall or a sleep.
#include <gtest/gtest.h>

#include "backend/sdl/FramePacer.h"

#include <chrono>
#include <thread>

using namespace engine;

namespace {

TEST(FramePacerTest, NextStartKeepsTheCadenceUnlessAWholeFrameWasLost) {
    constexpr double period = 0.01;
    struct Case {
        double lastStart, now, next;
    };
    for (const Case& c : {
             Case{-1.0, 0.5, 0.5},     // the first frame starts the schedule
             Case{1.0, 1.004, 1.01},   // early: wait for the slot
             Case{1.0, 1.013, 1.01},   // a little late: the slot has passed, no wait, no drift
             Case{1.0, 1.025, 1.025},  // a frame behind: restart from now, no burst
         })
        EXPECT_DOUBLE_EQ(FramePacer::nextStart(c.lastStart, c.now, period), c.next)
            << c.lastStart << " " << c.now;
}

// At 10 frames a second a frame whose work takes 150 ms overruns its slot; frames with nothing
// to do wait for theirs and are on time. The first frame has no slot to miss.
TEST(FramePacerTest, CountsTheFramesThatOverranTheirPeriod) {
    FramePacer pacer;
    const auto work = [&pacer](int ms) {
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
        pacer.endFrame(10);
    };
    work(150);
    work(0);
    work(0);
    work(150);
    work(0);
    EXPECT_EQ(pacer.frames(), 5);
    EXPECT_EQ(pacer.lateFrames(), 1);
}

}  // namespace

namespace {

// After the loop slept through a still game, however long, the next frame is on time.
TEST(FramePacerTest, AfterARestartTheNextFrameStartsAFreshSchedule) {
    FramePacer pacer;
    pacer.endFrame(100);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    pacer.restart();
    pacer.endFrame(100);
    EXPECT_EQ(pacer.lateFrames(), 0);
}

}  // namespace
