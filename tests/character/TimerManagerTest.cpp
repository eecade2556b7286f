// The idle timer's cycle on a timer whose condition the test sets: counting, switching on past
// the wait, resets, pauses and leaving the active phase.
#include "character/TimerManager.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Time.h"
#include "support/EngineFixture.h"

namespace {

// Drives a timer frame by frame on the headless clock and checks when it switches on and what it
// reports. A subclass supplies the condition and the wait from plain fields, and records each
// change along with the frames of its first condition test and of its initialisation. The tests
// set those fields, run frames and read the count, the state and the list of changes. The time
// scale is set through a static call, so the fixture puts it back after each test.
class ProbeTimer : public brisko::TimerManager {
  public:
    bool active = false;
    float wait = 1.0f;
    std::vector<bool> changes;
    std::int64_t initFrame = -1;
    // Mutable because the condition is a const method and still has to note its first call; -1
    // means not called yet.
    mutable std::int64_t firstTestFrame = -1;

  protected:
    bool IsActive() const override {
        if (firstTestFrame < 0)
            firstTestFrame = engine::Time::frameCount();
        return active;
    }
    float WaitTime() const override { return wait; }
    engine::Routine Init() override {
        initFrame = engine::Time::frameCount();
        // The co_await is what makes this body a coroutine, so it can return a Routine without a
        // return statement.
        co_await engine::NextFrame{};
    }
    void OnChange(bool isOn) override { changes.push_back(isOn); }
};

class TimerManagerTest : public testing_support::EngineFixture {
  protected:
    ProbeTimer& timer = scene().createObject("Timer").addComponent<ProbeTimer>();

    void SetUp() override { engine.launch(); }
    void TearDown() override { engine::Time::setTimeScale(1.0f); }

    // The count after `frames` frames of the headless clock, added up as the timer does.
    static float counted(int frames) {
        // Float additions round at each step, so 30 of them need not equal 0.5f. Adding in the
        // same way gives a wait the timer's count can match exactly.
        float sum = 0.0f;
        for (int i = 0; i < frames; ++i)
            sum += 1.0f / 60.0f;
        return sum;
    }
};

TEST_F(TimerManagerTest, InitStartsInTheFrameOfTheFirstTestOfTheCondition) {
    frames(3);
    EXPECT_EQ(timer.initFrame, 0);
    EXPECT_EQ(timer.firstTestFrame, 0);
}

TEST_F(TimerManagerTest, ItSwitchesOnInTheFirstFrameTheCountExceedsTheWaitNotWhenItEqualsIt) {
    timer.wait = counted(30);
    timer.active = true;
    frames(30);
    EXPECT_FLOAT_EQ(timer.CurrentTime, timer.wait);
    EXPECT_FALSE(timer.IsOn) << "a count equal to the wait is not past it";
    frames(1);
    EXPECT_TRUE(timer.IsOn);
    frames(60);
    EXPECT_EQ(timer.changes, std::vector<bool>{true}) << "told once";
}

TEST_F(TimerManagerTest, APausedGameDoesNotCount) {
    timer.active = true;
    frames(30);
    const float before = timer.CurrentTime;
    engine::Time::setTimeScale(0.0f);
    frames(600);
    EXPECT_EQ(timer.CurrentTime, before);
    EXPECT_FALSE(timer.IsOn);
    engine::Time::setTimeScale(1.0f);
    // The 30 frames from before the pause still count: 30 + 31 = 61 frames, just past the wait of
    // one second.
    frames(31);
    EXPECT_TRUE(timer.IsOn);
}

TEST_F(TimerManagerTest, ResetSwitchesItOffOnceAndTheCountStartsAgain) {
    timer.active = true;
    frames(90);
    ASSERT_TRUE(timer.IsOn);
    timer.Reset();
    EXPECT_FALSE(timer.IsOn);
    EXPECT_EQ(timer.CurrentTime, 0.0f);
    timer.Reset();
    EXPECT_EQ(timer.changes, (std::vector<bool>{true, false}))
        << "a timer that is off says nothing";
    frames(60);
    EXPECT_FALSE(timer.IsOn) << "counting from zero";
    frames(1);
    EXPECT_TRUE(timer.IsOn);
}

TEST_F(TimerManagerTest, LeavingTheActivePhaseKeepsItOnAndComingBackCountsFromZero) {
    timer.active = true;
    frames(90);
    timer.active = false;
    frames(120);
    EXPECT_TRUE(timer.IsOn) << "idle, still on";
    const float leftAt = timer.CurrentTime;
    EXPECT_GT(leftAt, 1.0f);
    timer.active = true;
    // One frame is enough to see the condition come back, reset the timer and count that same
    // frame, so the count is one step and not zero.
    frames(1);
    EXPECT_EQ(timer.changes, (std::vector<bool>{true, false})) << "the entry resets";
    EXPECT_FLOAT_EQ(timer.CurrentTime, counted(1));
    frames(60);
    EXPECT_TRUE(timer.IsOn);
    EXPECT_EQ(timer.changes, (std::vector<bool>{true, false, true}));
}

}  // namespace
