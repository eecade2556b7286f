// Routine order, nesting, waits and their binding to the owner's life.
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

using Trace = std::vector<std::string>;

std::string at(const char* what) {
    return std::string(what) + "@" + std::to_string(Time::frameCount());
}

// The co_return is what makes this a coroutine. It never waits, so a parent awaiting it goes on
// without losing a frame.
Routine endsAtOnce(Trace& t) {
    t.push_back(at("child"));
    co_return;
}

// Begun before frame 0, it resumes in frame 0 after the first wait and in frame 1 after the
// second, so its end is logged at 1.
Routine waitsTwoFrames(Trace& t) {
    t.push_back(at("child-begin"));
    co_await NextFrame{};
    co_await NextFrame{};
    t.push_back(at("child-end"));
}

Routine parent(Trace& t, bool waitingChild) {
    t.push_back(at("parent-begin"));
    if (waitingChild) {
        co_await waitsTwoFrames(t);
    } else {
        co_await endsAtOnce(t);
    }
    t.push_back(at("parent-end"));
}

// The tag is taken by value so that it lives in the coroutine's own frame across the waits. The
// trace is a reference and has to outlive the routine.
Routine tagged(Trace& t, std::string tag, int steps) {
    for (int i = 0; i < steps; ++i) {
        t.push_back(tag + std::to_string(i));
        co_await NextFrame{};
    }
}

class Host : public Component {};

class RoutineTest : public testing_support::EngineFixture {
  protected:
    // Set up during construction, after the base fixture and before SetUp, so the host already
    // exists when the engine launches.
    Host& host = scene().createObject("host").addComponent<Host>();
    void SetUp() override { engine.launch(); }
};

TEST_F(RoutineTest, AwaitingARoutineThatEndsAtOnceContinuesInTheSameStep) {
    Trace t;
    host.startRoutine(parent(t, false));
    EXPECT_EQ(t, (Trace{"parent-begin@0", "child@0", "parent-end@0"}));
}

TEST_F(RoutineTest, AwaitingRunsTheFirstStepAtOnceAndResumesInTheFrameTheChildEnds) {
    Trace t;
    host.startRoutine(parent(t, true));
    EXPECT_EQ(t, (Trace{"parent-begin@0", "child-begin@0"}));
    frames(3);
    // The parent goes on in the same frame in which the child ends, here frame 1, and not one
    // frame later. The third frame adds nothing.
    EXPECT_EQ(t, (Trace{"parent-begin@0", "child-begin@0", "child-end@1", "parent-end@1"}));
}

TEST_F(RoutineTest, WaitingRoutinesResumeInTheOrderTheyWereStarted) {
    Trace t;
    host.startRoutine(tagged(t, "b", 3));
    host.startRoutine(tagged(t, "a", 3));
    frames(2);
    // Both first steps run inside startRoutine, before any frame. Each of the two frames then
    // resumes b before a: the order of starting decides, not the tag.
    EXPECT_EQ(t, (Trace{"b0", "a0", "b1", "a1", "b2", "a2"}));
}

TEST_F(RoutineTest, ARoutineStartedByAnotherRunsItsFirstStepNowAndWaitsForTheNextFrame) {
    Trace t;
    // The captures belong to the lambda object and not to the coroutine's frame, so the lambda
    // must stay alive as long as the routine it made.
    auto starter = [&]() -> Routine {
        co_await NextFrame{};
        host.startRoutine(tagged(t, "late", 2));
        t.push_back("starter");
    };
    host.startRoutine(tagged(t, "early", 3));
    host.startRoutine(starter());
    frames(1);
    // In frame 0 early is resumed first, then starter. late runs its first step inside
    // startRoutine, before "starter" is logged, and is not resumed again in that frame.
    EXPECT_EQ(t, (Trace{"early0", "early1", "late0", "starter"}));
    frames(1);
    EXPECT_EQ(t, (Trace{"early0", "early1", "late0", "starter", "early2", "late1"}));
}

TEST_F(RoutineTest, ScaledWaitFollowsTheTimeScaleAndRealWaitDoesNot) {
    Trace t;
    auto waiter = [&](bool real) -> Routine {
        if (real) {
            co_await WaitRealSeconds{1.0};
        } else {
            co_await WaitSeconds{1.0};
        }
        t.push_back(at(real ? "real" : "scaled"));
    };
    Time::setTimeScale(0.5f);
    host.startRoutine(waiter(false));
    host.startRoutine(waiter(true));
    frames(200);
    // Real time at frame k is k/60 s. Scaled time counts the first frame as a nominal 1/60 s and
    // then runs at half speed, so it reaches 1.0 s at the end of frame 119's time step.
    EXPECT_EQ(t, (Trace{"real@60", "scaled@119"}));
}

TEST_F(RoutineTest, WaitSecondsNeverEndsInTheFrameItBegan) {
    Trace t;
    auto waiter = [&]() -> Routine {
        co_await WaitSeconds{0.0};
        t.push_back(at("after"));
    };
    host.startRoutine(waiter());
    // Even a wait of zero seconds suspends: startRoutine returns with nothing logged, and the
    // routine goes on when frame 0 runs.
    EXPECT_TRUE(t.empty());
    frames(2);
    EXPECT_EQ(t, (Trace{"after@0"}));
}

TEST_F(RoutineTest, RoutinesOfADestroyedObjectAreNeverResumedAndTheirFramesAreFreed) {
    auto& doomed = scene().createObject("doomed").addComponent<Host>();
    Trace t;
    auto alive = std::make_shared<int>(0);
    // The routine loops forever, so only its destruction can free its frame. The shared pointer is
    // a parameter and lives in that frame, which makes its use count show whether the frame still
    // exists.
    auto holder = [&](std::shared_ptr<int> /*keptAlive*/) -> Routine {
        for (;;) {
            t.push_back("step");
            co_await NextFrame{};
        }
    };
    doomed.startRoutine(holder(alive));
    frames(1);
    doomed.sceneObject().destroy();
    frames(1);  // still resumed in the frame of the request: destruction comes at its end
    // One step ran inside startRoutine, one in frame 0 and one in frame 1, at whose end the object
    // goes.
    EXPECT_EQ(t.size(), 3u);
    EXPECT_EQ(alive.use_count(), 1) << "the routine's frame should have been freed";
    frames(3);
    EXPECT_EQ(t.size(), 3u);
    EXPECT_EQ(engine.routines().size(), 0u);
}

}  // namespace
