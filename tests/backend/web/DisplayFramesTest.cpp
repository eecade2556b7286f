// The browser's pacing: which display frames run the game's at rates that do and do not divide
// the display's, and what counts as late.
#include <gtest/gtest.h>

#include <random>

#include "backend/web/DisplayFrames.h"
#include "support/CaseName.h"

using namespace engine;

namespace {

struct RateCase {
    const char* description;
    double displayHz;
    int targetFps;
    long long framesInTenSeconds;
};
void PrintTo(const RateCase& c, std::ostream* os) {
    *os << c.description;
}

// Ten seconds of display frames, each up to `jitter` seconds early or late, as a page's
// callbacks are.
struct Pacing {
    long long frames = 0;
    long long late = 0;
};
Pacing runTenSeconds(DisplayFrames& pacing, double displayHz, int targetFps, double jitter) {
    std::minstd_rand random(1);
    std::uniform_real_distribution<double> wobble(-jitter, jitter);
    const int displayFrames = static_cast<int>(displayHz * 10.0);
    for (int i = 0; i < displayFrames; ++i)
        pacing.due(i / displayHz + wobble(random), targetFps);
    return {pacing.frames(), pacing.lateFrames()};
}

class DisplayFramesRate : public ::testing::TestWithParam<RateCase> {};

// The game's rate is kept whatever the display's, within a frame over ten seconds, and frames
// that ride the display's own jitter are not late.
TEST_P(DisplayFramesRate, KeepsTheTargetRateWithNoLateFrames) {
    const RateCase& c = GetParam();
    DisplayFrames pacing;
    const Pacing run = runTenSeconds(pacing, c.displayHz, c.targetFps, 0.0015);
    EXPECT_NEAR(static_cast<double>(run.frames), static_cast<double>(c.framesInTenSeconds), 2.0);
    EXPECT_EQ(run.late, 0);
    EXPECT_EQ(pacing.longestLate(), 0.0);
}

INSTANTIATE_TEST_SUITE_P(
    Rates, DisplayFramesRate,
    ::testing::Values(RateCase{"60 on a 60 Hz display", 60.0, 60, 600},
                      RateCase{"60 on a display a hair slower", 59.94, 60, 599},
                      RateCase{"30 on a 60 Hz display", 60.0, 30, 300},
                      RateCase{"60 on a 120 Hz display", 120.0, 60, 600},
                      RateCase{"50 on a 60 Hz display", 60.0, 50, 500},
                      RateCase{"60 on a 90 Hz display", 90.0, 60, 600},
                      RateCase{"60 on a 144 Hz display", 144.0, 60, 600}),
    [](const auto& info) { return testing_support::caseName(info.param.description); });

// A display frame the browser dropped makes the next frame late, once; the schedule then goes
// on from there instead of running two frames to catch up.
TEST(DisplayFramesTest, AStallIsOneLateFrameAndNoBurst) {
    DisplayFrames pacing;
    const double tick = 1.0 / 60.0;
    for (int i = 0; i < 10; ++i)
        ASSERT_TRUE(pacing.due(i * tick, 60));
    // Display frames 10 and 11 never came.
    EXPECT_TRUE(pacing.due(12 * tick, 60));
    EXPECT_EQ(pacing.lateFrames(), 1);
    EXPECT_NEAR(pacing.longestLate(), 2.0, 1e-9);
    for (int i = 13; i < 20; ++i)
        EXPECT_TRUE(pacing.due(i * tick, 60)) << i;
    EXPECT_EQ(pacing.frames(), 18);
    EXPECT_EQ(pacing.lateFrames(), 1);
}

// After the loop stood still, however long, the first frame starts afresh and is on time; the
// display's rate is not taken from the long gap.
TEST(DisplayFramesTest, AfterARestartTheFirstFrameIsOnTime) {
    DisplayFrames pacing;
    const double tick = 1.0 / 60.0;
    for (int i = 0; i < 5; ++i)
        pacing.due(i * tick, 30);
    pacing.restart();
    EXPECT_TRUE(pacing.due(100.0, 30));
    EXPECT_FALSE(pacing.due(100.0 + tick, 30));
    EXPECT_TRUE(pacing.due(100.0 + 2 * tick, 30));
    EXPECT_EQ(pacing.lateFrames(), 0);
    EXPECT_NEAR(pacing.interval(), tick, 1e-9);
}

// With no target every display frame runs one, and none is counted.
TEST(DisplayFramesTest, NoTargetRunsEveryDisplayFrame) {
    DisplayFrames pacing;
    for (int i = 0; i < 5; ++i)
        EXPECT_TRUE(pacing.due(i / 60.0, 0));
    EXPECT_EQ(pacing.frames(), 0);
}

}  // namespace
