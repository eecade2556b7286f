// The headless wall clock: jumps forward, never past the latest time the system clock holds.
#include <gtest/gtest.h>

#include <chrono>
#include <limits>

#include "backend/headless/HeadlessBackend.h"

namespace {

using namespace std::chrono_literals;
using Seconds = std::chrono::duration<double>;
// The tests count back from this value, since adding to it would overflow.
constexpr auto kLatest = std::chrono::system_clock::time_point::max();

TEST(HeadlessWallClockTest, JumpsStopShortOfTheLatestTimeTheSystemClockHolds) {
    engine::HeadlessBackend backend;
    backend.virtualClock().setWallClockStart(kLatest - 1h);
    ASSERT_TRUE(backend.virtualClock().jumpWallClock(30min));
    EXPECT_EQ(backend.clock().wallClock(), kLatest - 30min);

    // With 30 minutes left, an hour goes too far and -1 goes backward. 1e308 and infinity do not
    // fit the clock's integer ticks, and NaN compares false with everything, so a check for "too
    // large" alone would let it through.
    for (Seconds refused : {Seconds(1h), Seconds(-1), Seconds(1e308),
                            Seconds(std::numeric_limits<double>::infinity()),
                            Seconds(std::numeric_limits<double>::quiet_NaN())})
        EXPECT_FALSE(backend.virtualClock().jumpWallClock(refused)) << refused.count();
    EXPECT_EQ(backend.clock().wallClock(), kLatest - 30min) << "a refused jump leaves the clock";

    // Leaves half a second, which the following full second of frames uses up halfway. From there
    // on the clock has to hold still instead of overflowing.
    ASSERT_TRUE(backend.virtualClock().jumpWallClock(Seconds(30min) - 0.5s));
    for (int frame = 0; frame < engine::HeadlessClock::kFramesPerSecond; ++frame)
        backend.endFrame(engine::HeadlessClock::kFramesPerSecond);
    EXPECT_EQ(backend.clock().wallClock(), kLatest) << "the frames go on at the latest time";
}

}  // namespace
