// A game paused in the background stands still: the backend is told once each way, and the
// sleep it takes meanwhile is no frame's time.
#include <gtest/gtest.h>

#include <vector>

#include "backend/headless/HeadlessBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"

using namespace engine;

namespace {

// A backend that notes when it is told the game stands still, with a clock the test moves on
// by the seconds the desktop would sleep.
class SleepingBackend : public HeadlessBackend {
  public:
    std::vector<bool> told;

    void standStill(bool still) override { told.push_back(still); }
    void sleep(int seconds) {
        for (int tick = 0; tick < seconds * HeadlessClock::kFramesPerSecond; ++tick)
            virtualClock().tick();
    }
};

class StandStillTest : public ::testing::Test {
  protected:
    SleepingBackend backend;
    Engine engine{backend};

    void pause(bool paused) {
        engine.injectEvent(PauseEvent{paused});
        engine.step();
    }
};

TEST_F(StandStillTest, TheBackendIsToldOnceWhenThePauseStartsAndOnceWhenItEnds) {
    engine.step();
    pause(true);
    engine.step();
    engine.step();
    pause(false);
    engine.step();
    EXPECT_EQ(backend.told, (std::vector<bool>{true, false}));
}

TEST_F(StandStillTest, AGameThatRunsInTheBackgroundNeverStandsStill) {
    engine.runsInBackground = true;
    pause(true);
    engine.step();
    pause(false);
    EXPECT_TRUE(backend.told.empty());
}

// A quit that comes while the game stands still (a signal, the window closed) ends the loop
// after this frame: the backend must not go to sleep after it.
TEST_F(StandStillTest, AQuitEndsTheStandingStillOfTheLastFrame) {
    pause(true);
    engine.step();
    engine.injectEvent(QuitEvent{});
    engine.step();
    EXPECT_TRUE(engine.quitRequested());
    EXPECT_EQ(backend.told, (std::vector<bool>{true, false}));
}

// Twenty seconds asleep after each still frame: the frame that resumes, and the one after,
// run with one period of unscaled time and no scaled time beyond the frames'; real time is the
// backend's clock and has moved on.
TEST_F(StandStillTest, TheSleepOfAStillGameIsNoFramesTime) {
    engine.step();
    engine.step();
    const double scaledBefore = Time::time();
    const double realBefore = Time::realTime();
    pause(true);
    backend.sleep(20);
    engine.step();
    backend.sleep(20);
    pause(false);
    EXPECT_FLOAT_EQ(Time::unscaledFrameDelta(), 1.0f / 60) << "the frame that resumed";
    EXPECT_FLOAT_EQ(Time::frameDelta(), 0.0f) << "it began still";
    engine.step();
    EXPECT_FLOAT_EQ(Time::unscaledFrameDelta(), 1.0f / 60);
    EXPECT_FLOAT_EQ(Time::frameDelta(), 1.0f / 60);
    EXPECT_NEAR(Time::time() - scaledBefore, 2.0 / 60, 1e-6) << "the pause frame and this one";
    EXPECT_GT(Time::realTime() - realBefore, 40.0);
}

}  // namespace
