// The frame schedule: a steady cadence, and no rush to catch up after a stall.
#include <gtest/gtest.h>

#include "backend/sdl/FramePacer.h"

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

}  // namespace
