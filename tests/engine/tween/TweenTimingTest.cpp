// When tweens start, where they are each frame and where they end: frames, start values, the
// newest of two tweens winning, loops, rotation modes and easing.
#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

#include "TweenTestSupport.h"

using namespace engine;
using tween_testing::Probe;
using tween_testing::TweenFixture;

namespace {

// Starts a move in its Update of one frame, as a game object reacting to something would.
class MovesInFrame : public Component {
  public:
    MovesInFrame(std::int64_t frame, Vec3 to) : frame_(frame), to_(to) {}
    void onFrame() override {
        // Equality, not >=, so that the move is made once and not again in every later frame.
        if (Time::frameCount() == frame_)
            Tweens::localMove(sceneObject(), to_, 1.0f);
    }

  private:
    std::int64_t frame_;
    Vec3 to_;
};

// The moments at which a move can be made; each must give the same timing.
enum class MadeIn { BetweenFrames, InputHandler, Update };

class MoveTiming : public TweenFixture, public ::testing::WithParamInterface<MadeIn> {};

TEST_P(MoveTiming, AOneSecondMoveStartsInTheFrameItIsMadeAndArrivesInItsSixtiethFrame) {
    const Vec3 target{100.0f, -40.0f, 0.0f};
    constexpr int kFrame = 3;  // the frame the move is made in
    // Runs frames 0, 1 and 2, so the next frame is number 3, the one MovesInFrame waits for.
    frames(kFrame);
    switch (GetParam()) {
        case MadeIn::BetweenFrames:
            Tweens::localMove(card, target, 1.0f);
            break;
        case MadeIn::InputHandler:
            engine.setInputHandler(
                [&](const PlatformEvent&) { Tweens::localMove(card, target, 1.0f); });
            backend.inject(PointerEvent{PointerPhase::Down, {0.0f, 0.0f}});
            break;
        case MadeIn::Update:
            card.addComponent<MovesInFrame>(kFrame, target);
            break;
    }
    // The move's first frame. The 58 after it make 59, and the single one at the end is the
    // sixtieth.
    frames(1);
    EXPECT_GT(card.transform.localPosition.x, 0.0f) << "did not move in the frame it was made";
    frames(58);
    EXPECT_LT(card.transform.localPosition.x, target.x) << "arrived before its sixtieth frame";
    frames(1);
    // Exact equality: the last step must write the target itself, not a sum that comes close to
    // it.
    EXPECT_EQ(card.transform.localPosition, target);
    EXPECT_EQ(tweens.liveCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Tweens, MoveTiming,
                         ::testing::Values(MadeIn::BetweenFrames, MadeIn::InputHandler,
                                           MadeIn::Update));

class TweenTiming : public TweenFixture {};

TEST_F(TweenTiming, TweensFollowScaledTime) {
    Time::setTimeScale(0.5f);
    Tweens::localMove(card, {100.0f, 0.0f, 0.0f}, 1.0f);
    // At half speed one second of tween takes 120 frames, so after 119 it must still be short of
    // its end.
    frames(119);
    EXPECT_LT(card.transform.localPosition.x, 100.0f);
    frames(1);
    EXPECT_EQ(card.transform.localPosition.x, 100.0f);
}

TEST_F(TweenTiming, TheStartValueIsReadAtTheFirstStepAndEasesOutQuadraticallyByDefault) {
    const Tween move = Tweens::localMove(card, {100.0f, 0.0f, 0.0f}, 1.0f);
    card.transform.localPosition = {20.0f, 5.0f, 0.0f};  // after creation, before the first step
    frames(30);
    // Out-quad at t = 0.5 is 1 - 0.5 * 0.5 = 0.75. From the late start of 20 that is 80; from the
    // position at creation it would be 75.
    EXPECT_NEAR(card.transform.localPosition.x, 20.0f + 80.0f * 0.75f, 1e-3f);
    // y runs from 5 down to 0, so a quarter of the way is left: 1.25.
    EXPECT_NEAR(card.transform.localPosition.y, 5.0f * 0.25f, 1e-4f);
    frames(30);
    EXPECT_TRUE(move.isComplete());
}

TEST_F(TweenTiming, ANewerMoveOfTheSameObjectPrevailsAndTheOlderOneNeverPullsItBack) {
    const Vec3 first{100.0f, 0.0f, 0.0f};
    const Vec3 second{0.0f, 200.0f, 0.0f};
    // Ends early, so that the newer move reuses its pooled object, which lies before the older
    // move's: the order is that of creation, not of the pool.
    Probe shortLived;
    shortLived.to(1.0f, 0.1f);
    const Tween older = Tweens::localMove(card, first, 1.0f);
    // Long enough for the short tween to end after 6 frames and free its object, with the older
    // move halfway.
    frames(30);
    const std::size_t pooled = tweens.pooledCount();
    Tweens::localMove(card, second, 1.0f).setEase(Ease::Linear);
    // Proves that the newer move took the freed object; otherwise pool order and creation order
    // would agree and the test would show nothing.
    ASSERT_EQ(tweens.pooledCount(), pooled);
    frames(1);
    // Taken after the newer move's first step, so the loop below covers its other 59 frames.
    const Vec3 startOfNewer = card.transform.localPosition;
    float lastY = startOfNewer.y;
    for (int i = 1; i < 60; ++i) {
        frames(1);
        // The older move holds y at 0 and pulls x towards 100. Were it to write last in any frame,
        // y would drop or x would rise.
        EXPECT_GT(card.transform.localPosition.y, lastY) << "frame " << i << " of the newer move";
        EXPECT_LT(card.transform.localPosition.x, startOfNewer.x);
        lastY = card.transform.localPosition.y;
    }
    // The older move's time ran out 30 frames into the newer one, so its arrival at `first` fell
    // inside the loop above and must not have shown.
    EXPECT_FALSE(older.isActive());
    EXPECT_EQ(card.transform.localPosition, second);
    frames(5);
    EXPECT_EQ(card.transform.localPosition, second);
}

// The turn each frame, in [0, 360): the angle itself wraps at every loop.
float turnBetween(float before, float after) {
    // fmod keeps the sign of its first argument. From 358 to 3 it gives -355, and adding 360 makes
    // that a turn of 5.
    const float d = std::fmod(after - before, 360.0f);
    return d < 0.0f ? d + 360.0f : d;
}

TEST_F(TweenTiming, AnEndlessLinearTurnKeepsItsSpeedAcrossTheLoopSeams) {
    // FastBeyond360 is needed here: in Fast mode a turn from 0 to 360 is no turn at all.
    Tweens::localRotate(card, {0.0f, 0.0f, 360.0f}, 1.1f, RotateMode::FastBeyond360)
        .setEase(Ease::Linear)
        .setLoops(-1);
    frames(1);
    // 1.1 s are 66 frames, so each one turns by about 5.45 degrees.
    const float expected = 360.0f / 1.1f / 60.0f;
    int seams = 0;
    float last = card.transform.localRotation.z;
    // 330 frames span five loops of 66, on whichever side of a seam rounding puts a frame.
    for (int i = 0; i < 66 * 5; ++i) {
        frames(1);
        const float now = card.transform.localRotation.z;
        // The angle only grows within a loop, so a drop marks the jump back to the start.
        if (now < last)
            ++seams;
        // Time lost or counted twice at a seam would show here as a shorter or longer turn.
        EXPECT_NEAR(turnBetween(last, now), expected, 1e-3f) << "frame " << i;
        last = now;
    }
    EXPECT_EQ(seams, 5);
}

struct RotationCase {
    const char* name;
    float from;
    float to;
    RotateMode mode;
    float halfway;  // the same angle as the one reached half-way, give or take turns
};

class RotationModes : public TweenFixture, public ::testing::WithParamInterface<RotationCase> {};

TEST_P(RotationModes, TurnTheRightWayAndEndExactlyOnTheTarget) {
    const RotationCase& c = GetParam();
    card.transform.localRotation = {0.0f, 0.0f, c.from};
    // Linear, so that half the time is also half the angle.
    Tweens::localRotate(card, {0.0f, 0.0f, c.to}, 1.0f, c.mode).setEase(Ease::Linear);
    frames(30);
    // remainder folds the difference into -180 to 180, so whole turns do not count: -40 against
    // 320 differs by -360 and gives 0.
    EXPECT_NEAR(std::remainder(card.transform.localRotation.z - c.halfway, 360.0f), 0.0f, 1e-3f);
    frames(30);
    // Unlike the check half-way, this one does not forgive whole turns: a Fast turn from 10 to 270
    // passes through -40, yet must end on 270 and not on -90.
    EXPECT_EQ(card.transform.localRotation.z, c.to);
}

// Fast takes the shorter way: 350 to 10 is 20 degrees forwards, through 0. FastBeyond360 takes the
// numbers as they are, so the same pair turns 340 degrees backwards, through 180.
INSTANTIATE_TEST_SUITE_P(
    Tweens, RotationModes,
    ::testing::Values(
        RotationCase{"FastCrossesZero", 350.0f, 10.0f, RotateMode::Fast, 0.0f},
        RotationCase{"FastGoesBackwards", 10.0f, 270.0f, RotateMode::Fast, 320.0f},
        RotationCase{"FastFullTurnIsNone", 0.0f, 360.0f, RotateMode::Fast, 0.0f},
        RotationCase{"BeyondTurnsAFullTurn", 0.0f, 360.0f, RotateMode::FastBeyond360, 180.0f},
        RotationCase{"BeyondTakesTheLongWay", 350.0f, 10.0f, RotateMode::FastBeyond360, 180.0f}),
    [](const auto& info) { return info.param.name; });

// `frames` is the length of all loops together, 30 frames for each, and `end` the value left at
// the close.
struct LoopCase {
    const char* name;
    LoopType type;
    int loops;
    float at36Frames;  // 0.6 s into loops of 0.5 s
    float end;
    int frames;
};

class Loops : public TweenFixture, public ::testing::WithParamInterface<LoopCase> {};

// The value comes from a getter that reads back what the tween wrote: a loop that read its start
// value again would start from the end.
TEST_P(Loops, RestartFromTheFirstStartValueOrPlayBackwardsAndCompleteOnce) {
    const LoopCase& c = GetParam();
    Probe probe;
    int completed = 0;
    probe.to(10.0f, 0.5f).setEase(Ease::Linear).setLoops(c.loops, c.type).onComplete([&] {
        ++completed;
    });
    frames(36);
    // 0.6 s is 0.1 s into the second loop, a fifth of the way: 2 when restarted, 10 - 2 = 8 when
    // played backwards.
    EXPECT_NEAR(probe.value, c.at36Frames, 1e-4f);
    // Stops one frame short of the end: 36 + (60 - 37) = 59. The single frame after it must bring
    // the completion.
    frames(c.frames - 37);
    EXPECT_EQ(completed, 0);
    frames(1);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(probe.value, c.end);
    // Another loop's worth of frames, to show that no further completion follows.
    frames(30);
    EXPECT_EQ(completed, 1);
}

// A yoyo with an even number of loops ends back at its start, 0; with an odd number it ends on the
// target, 10.
INSTANTIATE_TEST_SUITE_P(
    Tweens, Loops,
    ::testing::Values(LoopCase{"RestartTwice", LoopType::Restart, 2, 2.0f, 10.0f, 60},
                      LoopCase{"YoyoTwice", LoopType::Yoyo, 2, 8.0f, 0.0f, 60},
                      LoopCase{"YoyoThrice", LoopType::Yoyo, 3, 8.0f, 10.0f, 90}),
    [](const auto& info) { return info.param.name; });

TEST_F(TweenTiming, EndlessLoopsNeverComplete) {
    Probe probe;
    const Tween tween = probe.to(10.0f, 0.25f).setLoops(-1);
    // Ten seconds, which is forty loops.
    frames(600);
    EXPECT_TRUE(tween.isActive());
    EXPECT_FALSE(tween.isComplete());
}

TEST_F(TweenTiming, SnappingWritesWholeUnitsOnly) {
    Probe probe;
    probe.to(10.0f, 1.0f).setEase(Ease::Linear).setSnapping();
    std::vector<float> seen;
    for (int i = 0; i < 60; ++i) {
        frames(1);
        // The value moves by a sixth of a unit per frame, so without snapping most frames would
        // fail this.
        EXPECT_EQ(probe.value, std::round(probe.value));
        seen.push_back(probe.value);
    }
    // Index 29 is the thirtieth frame, half of the second.
    EXPECT_EQ(seen[29], 5.0f);
    EXPECT_EQ(seen.back(), 10.0f);
}

struct EaseCase {
    Ease ease;
    float half;  // the eased value at t = 0.5
};

class Easing : public TweenFixture, public ::testing::WithParamInterface<EaseCase> {};

TEST_P(Easing, HitsBothEndsExactlyAndBendsInBetween) {
    const EaseCase& c = GetParam();
    EXPECT_EQ(eased(c.ease, 0.0f), 0.0f);
    EXPECT_EQ(eased(c.ease, 1.0f), 1.0f);
    // Times outside 0 to 1 are held at the ends, so a step past the duration cannot overshoot the
    // target.
    EXPECT_EQ(eased(c.ease, -0.5f), 0.0f);
    EXPECT_EQ(eased(c.ease, 1.5f), 1.0f);
    EXPECT_NEAR(eased(c.ease, 0.5f), c.half, 1e-4f);
    // Ends that do not sum exactly still land on the target.
    Probe probe{0.1f};
    probe.to(0.3f, 0.5f).setEase(c.ease);
    frames(30);
    EXPECT_EQ(probe.value, 0.3f);
}

// OutCubic at the half is 1 - 0.5 * 0.5 * 0.5 = 0.875. OutBack lies above 1 there: it passes the
// target and comes back, so values between the ends are not bound to 0 to 1.
INSTANTIATE_TEST_SUITE_P(
    Tweens, Easing,
    ::testing::Values(EaseCase{Ease::Linear, 0.5f}, EaseCase{Ease::InQuad, 0.25f},
                      EaseCase{Ease::OutQuad, 0.75f}, EaseCase{Ease::InOutQuad, 0.5f},
                      EaseCase{Ease::OutCubic, 0.875f}, EaseCase{Ease::OutBack, 1.0877f}));

}  // namespace
