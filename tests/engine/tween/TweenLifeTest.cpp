// How tweens end: destroyed targets, kills, stale handles, callbacks that change the tween list,
// and the pool their objects come from.
#include <cstdint>
#include <functional>

#include "TweenTestSupport.h"

using namespace engine;
using tween_testing::Probe;
using tween_testing::TweenFixture;

namespace {

// State on the heap of the object, freed with it: a write after destruction is caught by ASan.
class Fade : public Component {
  public:
    float alpha = 1.0f;
};

class TweenLife : public TweenFixture {};

TEST_F(TweenLife, TweensOfADestroyedObjectAreDroppedSilently) {
    auto& fade = card.addComponent<Fade>();
    int completions = 0;
    const Tween move =
        Tweens::localMove(card, {100.0f, 0.0f, 0.0f}, 1.0f).onComplete([&] { ++completions; });
    // This tween knows only two lambdas, so setTarget is what ties it to the card. Unbound, it
    // would go on calling them with a reference to a freed Fade.
    const Tween fadeOut =
        Tweens::to([&fade] { return fade.alpha; }, [&fade](float a) { fade.alpha = a; }, 0.0f, 1.0f)
            .setTarget(card)
            .onComplete([&] { ++completions; });
    // The same kind of tween, bound and unbound, inside a sequence that goes on without it.
    SceneObject& other = scene().createObject("other");
    int sequenceDone = 0;
    Tweens::sequence()
        .append(Tweens::scale(card, {2.0f, 2.0f, 2.0f}, 1.0f))
        .join(Tweens::localMove(other, {0.0f, 50.0f, 0.0f}, 1.0f))
        .onComplete([&] { ++sequenceDone; })
        .play();
    // Ten frames into one-second tweens, so everything is still running when the card goes.
    frames(10);
    card.destroy();
    frames(1);  // destruction comes after the tweens of the frame
    frames(60);
    EXPECT_EQ(completions, 0);
    EXPECT_FALSE(move.isActive());
    EXPECT_FALSE(fadeOut.isActive());
    // The sequence loses the card's scale but still runs the other object's move to its end and
    // completes once.
    EXPECT_EQ(sequenceDone, 1);
    EXPECT_EQ(other.transform.localPosition, (Vec3{0.0f, 50.0f, 0.0f}));
    EXPECT_EQ(tweens.liveCount(), 0u);
}

TEST_F(TweenLife, KillStopsWhereItIsOrJumpsToTheEndWithItsCallbacks) {
    for (const bool complete : {false, true}) {
        SCOPED_TRACE(complete ? "kill(true)" : "kill()");
        Probe probe;
        int started = 0;
        int completed = 0;
        const Tween tween =
            probe.to(10.0f, 1.0f).onStart([&] { ++started; }).onComplete([&] { ++completed; });
        frames(10);
        // Kept to show that a plain kill leaves the value where it was through ten more frames.
        const float reached = probe.value;
        tween.kill(complete);
        frames(10);
        EXPECT_EQ(probe.value, complete ? 10.0f : reached);
        EXPECT_EQ(started, 1);
        EXPECT_EQ(completed, complete ? 1 : 0);
        EXPECT_FALSE(tween.isActive());
        // After the end the handle still tells the two apart: a plain kill is not a completion,
        // kill(true) is.
        EXPECT_EQ(tween.isComplete(), complete);
    }
}

TEST_F(TweenLife, KillWithCompleteOfATweenThatHasNotStartedStartsAndEndsIt) {
    Probe probe{4.0f};
    int calls = 0;
    // Killed in the same statement, before any frame has run, so onStart can only come from the
    // kill itself.
    probe.to(10.0f, 1.0f).onStart([&] { ++calls; }).onComplete([&] { calls += 10; }).kill(true);
    EXPECT_EQ(probe.value, 10.0f);
    // 1 from onStart and 10 from onComplete: a missing or repeated call would give another sum.
    EXPECT_EQ(calls, 11);
}

TEST_F(TweenLife, AStaleHandleIsInertAndNeverReachesTheTweenThatReusedItsObject) {
    Probe first;
    int staleCalls = 0;
    const Tween stale = first.to(1.0f, 0.1f).onComplete([&] { ++staleCalls; });
    frames(6);
    // The handle still reports the completion here, because no other tween has taken the object
    // yet.
    ASSERT_TRUE(stale.isComplete());
    EXPECT_EQ(staleCalls, 1);

    Probe second;
    int freshCompletions = 0;
    const Tween fresh =
        second.to(5.0f, 0.5f).setEase(Ease::Linear).onComplete([&] { ++freshCompletions; });
    // An assertion, since without the reuse the stale calls below would have no new tween to harm
    // and would prove nothing.
    ASSERT_EQ(tweens.pooledCount(), 1u) << "the ended tween's object should have been reused";
    // Each call would leave a trace on the new tween: InQuad a different halfway value, the
    // endless loop or the kill a missing completion, the callback an extra stale call.
    stale.setEase(Ease::InQuad).setLoops(-1).onComplete([&] { ++staleCalls; }).kill();
    stale.kill(true);
    EXPECT_FALSE(stale.isActive());
    // This was true before the reuse; the completion belonged to the earlier tween and is not
    // answered from the new one's state.
    EXPECT_FALSE(stale.isComplete());
    EXPECT_FALSE(Tween{}.isActive());

    frames(15);
    // Half of 30 frames, linear, gives 2.5. With the stale InQuad it would be 5 * 0.25 = 1.25.
    EXPECT_NEAR(second.value, 2.5f, 1e-4f) << "the stale handle changed the new tween";
    frames(15);
    EXPECT_EQ(freshCompletions, 1);
    EXPECT_EQ(staleCalls, 1);
    EXPECT_TRUE(fresh.isComplete());
}

TEST_F(TweenLife, CallbacksMayKillAndMakeTweensWhileTheFrameRunsThem) {
    // Killed in its own onStart: never writes, never completes.
    Probe selfKilled;
    // Declared first so that onStart can capture it. The callback runs in a later frame, by when
    // the assignment below has filled it in.
    Tween self;
    int selfCompleted = 0;
    self = selfKilled.to(1.0f, 0.5f).onStart([&] { self.kill(); }).onComplete([&] {
        ++selfCompleted;
    });

    // `killer` ends in frame 5 and kills `victim`, made after it, before its turn in that frame.
    Probe victimProbe;
    std::int64_t victimLastWrite = -1;
    // Empty until after the killer is made: creation order decides who runs first, and the killer
    // has to come before its victim.
    Tween victim;
    Probe madeLate;
    std::int64_t madeLateStarted = -1;
    Probe killerProbe;
    killerProbe.to(1.0f, 0.1f).onComplete([&] {
        victim.kill();
        madeLate.to(1.0f, 0.1f).onStart([&] { madeLateStarted = Time::frameCount(); });
    });
    // Written out instead of using Probe::to, because the setter must also note the frame of its
    // last write.
    victim = Tweens::to([&] { return victimProbe.value; },
                        [&](float v) {
                            victimProbe.value = v;
                            victimLastWrite = Time::frameCount();
                        },
                        1.0f, 1.0f);

    frames(20);
    EXPECT_EQ(selfKilled.writes, 0);
    EXPECT_EQ(selfCompleted, 0);
    // Frames count from 0. The killer's six frames are 0 to 5, so the victim writes in 0 to 4 and
    // loses its turn in 5.
    EXPECT_EQ(victimLastWrite, 4);
    // A tween made by a callback in frame 5 takes its first step in the next frame, not in the one
    // already running.
    EXPECT_EQ(madeLateStarted, 6);
    EXPECT_EQ(madeLate.value, 1.0f);
    EXPECT_EQ(tweens.liveCount(), 0u);
}

TEST_F(TweenLife, SuccessiveTweensReuseAHandfulOfPooledObjects) {
    int made = 0;
    // Each sequence starts the next from its own onComplete, so objects are asked for while the
    // frame's tweens are being run.
    std::function<void()> next = [&] {
        if (++made == 200)
            return;
        Tweens::sequence()
            .append(Tweens::localMove(card, {static_cast<float>(made), 0.0f, 0.0f}, 0.05f))
            .join(Tweens::scale(card, {1.5f, 1.5f, 1.5f}, 0.05f))
            .onComplete(next)
            .play();
    };
    next();
    // 199 sequences of three frames need about 600 frames; four per sequence leaves a margin.
    frames(200 * 4);
    EXPECT_EQ(made, 200);
    // Room for two rounds of three: a sequence and its two tweens, with the next round made while
    // the last one is ending.
    EXPECT_LE(tweens.pooledCount(), 6u);
    EXPECT_EQ(tweens.liveCount(), 0u);
}

}  // namespace
