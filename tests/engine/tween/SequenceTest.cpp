// Sequences: their timeline, the frames their callbacks fire in, and steps of no length.
#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "TweenTestSupport.h"
#include "engine/core/Log.h"

using namespace engine;
using tween_testing::Probe;
using tween_testing::TweenFixture;

namespace {

// Drives tween sequences frame by frame through the fixture's frames() and checks the values they
// write, the frames their callbacks fire in, and what is still live afterwards. The expected
// numbers rest on a step of 1/60 s, so 0.5 s is 30 frames. Most tests build a sequence with
// append, join or appendInterval, start it with play(), and only then advance time. The
// zero-length cases share one parameterized test: each builder wires its tween and sequence to the
// same counters, which the test body then checks.
class Sequences : public TweenFixture {};

TEST_F(Sequences, AJoinedTweenRunsWithThePreviousOneAndCallbacksFireOnExactFrames) {
    std::vector<std::int64_t> started;
    std::vector<std::int64_t> completed;
    Tweens::sequence()
        .append(Tweens::localMove(card, {100.0f, 0.0f, 0.0f}, 0.5f).setEase(Ease::Linear))
        .join(Tweens::scale(card, {3.0f, 3.0f, 3.0f}, 0.5f).setEase(Ease::Linear))
        .appendInterval(0.25f)
        .onStart([&] { started.push_back(Time::frameCount()); })
        .onComplete([&] { completed.push_back(Time::frameCount()); })
        .play();
    // 15 frames are 0.25 s, half of both tweens: x is halfway from 0 to 100, scale halfway from 1
    // to 3. Had the joined tween been queued instead, scale would still be 1.
    frames(15);
    EXPECT_NEAR(card.transform.localPosition.x, 50.0f, 1e-3f);
    EXPECT_NEAR(card.transform.localScale.x, 2.0f, 1e-4f);
    frames(15);
    // Compared exactly, unlike the midpoint: a finished tween must land on its target with no
    // rounding left over.
    EXPECT_EQ(card.transform.localPosition.x, 100.0f);
    EXPECT_EQ(card.transform.localScale.x, 3.0f);
    // Runs to 60 frames, past the end at 45, so a callback that fired again would add a second
    // entry to its list.
    frames(30);
    EXPECT_EQ(started, (std::vector<std::int64_t>{0}));
    EXPECT_EQ(completed, (std::vector<std::int64_t>{44}));  // 0.75 s: the 45th frame
}

TEST_F(Sequences, TweensWaitForPlayAndEachStepStartsFromWhereThePreviousEnded) {
    const Sequence sequence = Tweens::sequence()
                                  .append(Tweens::localMove(card, {10.0f, 0.0f, 0.0f}, 0.5f))
                                  .append(Tweens::localMove(card, {10.0f, 20.0f, 0.0f}, 0.5f));
    // 40 frames would outlast a 0.5 s tween, so one that did not wait for play() would show up as
    // a moved card.
    frames(40);
    EXPECT_EQ(card.transform.localPosition, Vec3{}) << "a tween of a sequence ran on its own";
    EXPECT_TRUE(sequence.isActive());
    sequence.play();
    frames(30);
    EXPECT_EQ(card.transform.localPosition.x, 10.0f);
    // The second step also targets x = 10. Had it taken its start when it was created, at x = 0, x
    // would jump back as it began.
    EXPECT_NEAR(card.transform.localPosition.y, 0.0f, 1e-3f);
    frames(30);
    EXPECT_EQ(card.transform.localPosition, (Vec3{10.0f, 20.0f, 0.0f}));
    EXPECT_TRUE(sequence.isComplete());
}

TEST_F(Sequences, TimeLeftWhenAStepEndsIsCarriedIntoTheNext) {
    Probe first;
    Probe second;
    // One and a half frames, then the next step has half a frame behind it after frame 1.
    Tweens::sequence()
        .append(first.to(10.0f, 1.5f / 60.0f).setEase(Ease::Linear))
        .append(second.to(10.0f, 3.0f / 60.0f).setEase(Ease::Linear))
        .play();
    // Two frames less the first step's 1.5 leave half a frame of the second step's three: 0.5 / 3
    // of 10 is 10 / 6. Dropping the remainder would leave the value at 0.
    frames(2);
    EXPECT_EQ(first.value, 10.0f);
    EXPECT_NEAR(second.value, 10.0f / 6.0f, 1e-3f);
    // Now 1.5 of its 3 frames have passed, hence half of 10.
    frames(1);
    EXPECT_NEAR(second.value, 10.0f / 2.0f, 1e-3f);
}

TEST_F(Sequences, KillingASequenceStopsItsTweensOrCompletesThemInOrder) {
    for (const bool complete : {false, true}) {
        SCOPED_TRACE(complete ? "kill(true)" : "kill()");
        Probe first;
        Probe second;
        std::vector<std::string> calls;
        const Tween running = first.to(1.0f, 0.5f).onComplete([&] { calls.push_back("first"); });
        const Tween waiting = second.to(2.0f, 0.5f).onStart([&] { calls.push_back("second"); });
        const Sequence sequence = Tweens::sequence()
                                      .append(running)
                                      .append(waiting)
                                      .onComplete([&] { calls.push_back("sequence"); })
                                      .play();
        // 10 of the first tween's 30 frames: it is under way while the second has not begun, so
        // the kill meets one tween in each state.
        frames(10);
        sequence.kill(complete);
        // Taken after the kill, so that the final writes of kill(true) are counted in and only
        // later ones fail the check.
        const int writes = first.writes + second.writes;
        frames(60);
        EXPECT_FALSE(running.isActive());
        EXPECT_FALSE(waiting.isActive());
        EXPECT_EQ(first.writes + second.writes, writes) << "a tween ran after its sequence ended";
        if (complete) {
            EXPECT_EQ(first.value, 1.0f);
            EXPECT_EQ(second.value, 2.0f);
            // The waiting tween records its start, not its completion, which shows that completing
            // the sequence also starts the tweens it had not reached.
            EXPECT_EQ(calls, (std::vector<std::string>{"first", "second", "sequence"}));
        } else {
            EXPECT_TRUE(calls.empty());
        }
        // The callbacks hold references to locals of this pass, so nothing may stay live into the
        // next one.
        EXPECT_EQ(tweens.liveCount(), 0u);
    }
}

// The callbacks hold this by reference, so it has to outlive the tweens and sequences built on it.
struct Counts {
    int tweenStarts = 0;
    int tweenCompletions = 0;
    int callbacks = 0;
    int sequenceStarts = 0;
    int sequenceCompletions = 0;
};

// The name becomes part of the test's name, so it has to be unique and made of characters
// GoogleTest accepts there.
struct ZeroLengthCase {
    const char* name;
    // Builds the case from a zero-length tween of `zero` and longer ones of `other`.
    std::function<void(Counts&, Probe& zero, Probe& other)> build;
};
// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of its raw
// bytes.
void PrintTo(const ZeroLengthCase& c, std::ostream* os) {
    *os << c.name;
}

Tween zeroLengthTween(Counts& counts, Probe& probe) {
    return probe.to(7.0f, 0.0f).onStart([&counts] { ++counts.tweenStarts; }).onComplete([&counts] {
        ++counts.tweenCompletions;
    });
}

// Returned without play(), so that each case can add its steps first.
Sequence countedSequence(Counts& counts) {
    return Tweens::sequence()
        .onStart([&counts] { ++counts.sequenceStarts; })
        .onComplete([&counts] { ++counts.sequenceCompletions; })
        .appendCallback([&counts] { ++counts.callbacks; });
}

class ZeroLengthSteps : public TweenFixture,
                        public ::testing::WithParamInterface<ZeroLengthCase> {};

TEST_P(ZeroLengthSteps, FireTheirCallbacksExactlyOnce) {
    Counts counts;
    Probe zero;
    Probe other;
    GetParam().build(counts, zero, other);
    // The longest cases last 0.2 s, 12 frames; the rest would expose a callback that fires twice.
    frames(30);
    EXPECT_EQ(zero.value, 7.0f);
    EXPECT_EQ(counts.tweenStarts, 1);
    EXPECT_EQ(counts.tweenCompletions, 1);
    EXPECT_EQ(counts.callbacks, 1);
    EXPECT_EQ(counts.sequenceStarts, 1);
    EXPECT_EQ(counts.sequenceCompletions, 1);
    EXPECT_EQ(tweens.liveCount(), 0u);
}

// Every sequence begins with a callback step, itself of no length.
INSTANTIATE_TEST_SUITE_P(
    Tweens, ZeroLengthSteps,
    ::testing::Values(ZeroLengthCase{"TweenOnItsOwn",
                                     [](Counts& c, Probe& zero, Probe&) {
                                         // The tween is never appended, so it runs by itself
                                         // beside a sequence whose only step is the callback.
                                         zeroLengthTween(c, zero);
                                         countedSequence(c).play();
                                     }},
                      ZeroLengthCase{"TweenAloneInASequence",
                                     [](Counts& c, Probe& zero, Probe&) {
                                         // The whole sequence has no length: start, both steps and
                                         // completion all have to happen without any time to
                                         // spend.
                                         countedSequence(c).append(zeroLengthTween(c, zero)).play();
                                     }},
                      ZeroLengthCase{"TweenBetweenTweens",
                                     [](Counts& c, Probe& zero, Probe& other) {
                                         countedSequence(c)
                                             .append(other.to(1.0f, 0.1f))
                                             .append(zeroLengthTween(c, zero))
                                             .append(other.to(2.0f, 0.1f))
                                             .play();
                                     }},
                      ZeroLengthCase{"TweenJoinedToALongerOne",
                                     [](Counts& c, Probe& zero, Probe& other) {
                                         // The tween ends at once while the step it belongs to
                                         // goes on for 0.1 s, during which it must not fire again.
                                         countedSequence(c)
                                             .append(other.to(1.0f, 0.1f))
                                             .join(zeroLengthTween(c, zero))
                                             .play();
                                     }},
                      ZeroLengthCase{"TweenLastInASequence",
                                     [](Counts& c, Probe& zero, Probe& other) {
                                         // No later step follows to pick the tween up, so it has
                                         // to run before the sequence counts as complete.
                                         countedSequence(c)
                                             .append(other.to(1.0f, 0.1f))
                                             .appendInterval(0.1f)
                                             .append(zeroLengthTween(c, zero))
                                             .play();
                                     }}),
    [](const auto& info) { return info.param.name; });

TEST_F(Sequences, StepsAddedAfterTheSequenceStartedAreRefusedWithAWarning) {
    std::vector<std::string> warnings;
    // The sink refers to the local list, so the previous one is put back before the checks and
    // before the list goes away.
    const auto previous = Log::setSink([&](LogLevel level, std::string_view message) {
        if (level == LogLevel::Warning)
            warnings.emplace_back(message);
    });
    Probe probe;
    const Sequence sequence = Tweens::sequence().append(probe.to(1.0f, 0.5f)).play();
    frames(1);
    Probe lateProbe;
    const Tween late = lateProbe.to(5.0f, 0.5f);
    sequence.append(late);  // the sequence has started
    // The refused tween gets its first frame here, which is what makes it already started for the
    // next append.
    frames(1);
    Tweens::sequence().append(late);  // the tween has started on its own
    frames(1);
    Log::setSink(previous);
    EXPECT_EQ(warnings.size(), 2u);
    // One write for each of the two frames since it was created; a tween taken over by the second
    // sequence, which is never played, would have stopped at one.
    EXPECT_EQ(lateProbe.writes, 2) << "a refused tween runs on its own";
}

}  // namespace
