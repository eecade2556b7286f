// The animator over frames: cross-fades, their callbacks, transitions by data and no-ops.
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// Plays a small two-layer state machine at 60 frames a second and checks blend weights, events and
// the current state at exact frames. The fixture installs the machine and two callbacks that write
// each enter and exit into a list, so a test can compare their order. States are changed directly
// by a cross-fade or through parameters and exit times in the data. Fade times are in seconds,
// while exit times count runs of the state, so most frame counts below come from those two.
const std::int32_t kIdle = Animator::hashOf("Idle");
const std::int32_t kWalk = Animator::hashOf("Walk");
const std::int32_t kJump = Animator::hashOf("Jump");
const std::int32_t kHappy = Animator::hashOf("Happy");
const std::int32_t kWave = Animator::hashOf("Wave");
const std::int32_t kOpen = Animator::hashOf("Open");
const std::int32_t kBlink = Animator::hashOf("Blink");

// Base: Idle (loop, 2 s), Walk and Wave (loops, 1 s), Jump (0.5 s, back to Idle at its end),
// Happy (1 s loop, from any state while "Happy" holds, back to Idle when it no longer does).
// Face: Open (loop, 1 s) and Blink (0.2 s), blinking half-way through Open's second run and
// every run after while "Sleepy" holds.
std::shared_ptr<const StateMachine> character() {
    auto controller = std::make_shared<StateMachine>();
    controller->addBool("Happy");
    controller->addBool("Sleepy");
    AnimatorLayer& base = controller->addLayer("Base");
    base.addState("Idle", 2.0f, true);
    base.addState("Walk", 1.0f, true);
    base.addState("Wave", 1.0f, true);
    base.addState("Jump", 0.5f);
    base.addState("Happy", 1.0f, true);
    // The exit time is in lengths of the state: 1.0 is the end of the 0.5 s jump, reached after 30
    // frames. The fade of 0.25 s then takes 15 more.
    base.addTransition("Jump", "Idle", 0.25f).exitTime = 1.0f;
    // No source state means the transition may start from any state of the layer.
    base.addTransition(std::nullopt, "Happy", 0.1f).conditions = {{"Happy", true}};
    base.addTransition("Happy", "Idle", 0.1f).conditions = {{"Happy", false}};
    AnimatorLayer& face = controller->addLayer("Face");
    face.addState("Open", 1.0f, true);
    face.addState("Blink", 0.2f);
    AnimatorTransition& blink = face.addTransition("Open", "Blink", 0.0f);
    // One and a half runs of a 1 s loop, so it is passed at 1.5 s, then at 2.5 s and so on.
    blink.exitTime = 1.5f;
    blink.conditions = {{"Sleepy", true}};
    face.addTransition("Blink", "Open", 0.0f).exitTime = 1.0f;
    return controller;
}

class AnimatorTest : public testing_support::EngineFixture {
  protected:
    Animator& animator = scene().createObject("Brisko").addComponent<Animator>();
    std::vector<std::string> events;

    void SetUp() override {
        animator.setController(character());
        // Registered before any frame has run, so that the entries into the default states are
        // heard too.
        animator.onStateEnter(
            [this](std::int32_t hash) { events.push_back("enter " + name(hash)); });
        animator.onStateExit([this](std::int32_t hash) { events.push_back("exit " + name(hash)); });
    }

    std::string name(std::int32_t hash) const {
        // Searches the layers in order and needs a controller to be set; a hash found in none of
        // them gives "?".
        for (const auto& layer : animator.controller()->layers)
            if (int i = layer.indexOf(hash); i >= 0)
                return layer.states[static_cast<std::size_t>(i)].name;
        return "?";
    }

    std::map<std::int32_t, float> weightsByState(int layer = 0) const {
        std::map<std::int32_t, float> byState;
        for (const StateWeight& w : animator.weights(layer))
            byState[w.stateHash] += w.weight;
        return byState;
    }
};

TEST_F(AnimatorTest, ACrossFadeMovesTheWeightsLinearlyOverItsFixedTime) {
    frames(1);
    animator.crossFade(kWalk, 0.5f);
    EXPECT_EQ(animator.currentStateHash(), kWalk) << "the layer heads to the target at once";
    EXPECT_TRUE(animator.isInTransition());
    // Half of the 30 frames that 0.5 s lasts, so the weights stand at one half each. After 14 more
    // the fade is at frame 29 and still running; the 30th ends it.
    frames(15);
    auto weights = weightsByState();
    EXPECT_NEAR(weights[kIdle], 0.5f, 1e-4);
    EXPECT_NEAR(weights[kWalk], 0.5f, 1e-4);
    frames(14);
    EXPECT_TRUE(animator.isInTransition());
    frames(1);
    EXPECT_FALSE(animator.isInTransition());
    ASSERT_EQ(animator.weights().size(), 1u);
    const StateWeight walk = animator.weights()[0];
    EXPECT_EQ(walk.stateHash, kWalk);
    EXPECT_FLOAT_EQ(walk.weight, 1.0f);
    // Walk has run 0.5 s of its 1 s loop during the fade, which makes 0.5.
    EXPECT_NEAR(walk.normalizedTime, 0.5f, 1e-4) << "the target plays from its start";
    EXPECT_EQ(animator.weights(1).size(), 1u) << "the other layer is untouched";
}

TEST_F(AnimatorTest, EnterFiresWhenAFadeStartsAndTheSourceExitsWhenItEnds) {
    EXPECT_TRUE(events.empty()) << "the default states are entered in the first update";
    frames(1);
    EXPECT_EQ(events, (std::vector<std::string>{"enter Idle", "enter Open"}));
    events.clear();
    animator.crossFade(kWalk, 0.5f);
    // No frame has run since the call, so the enter event comes from inside crossFade itself.
    EXPECT_EQ(events, (std::vector<std::string>{"enter Walk"}));
    frames(29);
    EXPECT_EQ(events.size(), 1u);
    frames(1);
    EXPECT_EQ(events, (std::vector<std::string>{"enter Walk", "exit Idle"}));

    events.clear();
    animator.crossFade(kIdle, 0.0f);
    EXPECT_EQ(events, (std::vector<std::string>{"enter Idle", "exit Walk"}))
        << "a fade of no length starts and ends at once";
    EXPECT_FALSE(animator.isInTransition());
}

TEST_F(AnimatorTest, ASecondCrossFadeHeadsToTheNewerStateWithoutAJump) {
    frames(1);
    animator.crossFade(kWalk, 0.5f);
    frames(15);
    auto before = weightsByState();
    animator.crossFade(kWave, 0.5f);
    EXPECT_EQ(animator.currentStateHash(), kWave);
    // Read with no frame in between: starting the second fade must leave the blend exactly where
    // the first had brought it.
    auto previous = weightsByState();
    for (std::int32_t hash : {kIdle, kWalk, kWave})
        EXPECT_NEAR(previous[hash], before[hash], 1e-6);

    for (int frame = 1; frame <= 30; ++frame) {
        frames(1);
        auto now = weightsByState();
        float sum = 0.0f;
        for (std::int32_t hash : {kIdle, kWalk, kWave}) {
            // Wave gains 1/30 a frame over the 30 frames of its fade, while Idle and Walk lose
            // 1/60 each from their halves. A larger step would be a visible jump.
            EXPECT_LE(std::abs(now[hash] - previous[hash]), 1.0f / 30 + 1e-4)
                << "frame " << frame << ", " << name(hash);
            sum += now[hash];
        }
        EXPECT_NEAR(sum, 1.0f, 1e-5);
        if (frame == 15) {
            // Half-way, Wave has 0.5 and the old blend shares the rest, 0.25 for Idle and 0.25 for
            // Walk.
            EXPECT_NEAR(now[kWave], 0.5f, 1e-4);
            EXPECT_NEAR(now[kIdle], now[kWalk], 1e-4) << "the old blend keeps its proportions";
        }
        previous = now;
    }
    EXPECT_FALSE(animator.isInTransition());
    EXPECT_EQ(weightsByState(), (std::map<std::int32_t, float>{{kWave, 1.0f}}));
    // Walk was left before its own fade had finished, yet it exits together with Idle, when the
    // last fade ends and neither has any weight.
    EXPECT_EQ(events, (std::vector<std::string>{"enter Idle", "enter Open", "enter Walk",
                                                "enter Wave", "exit Idle", "exit Walk"}));
}

TEST_F(AnimatorTest, UnknownStatesAndMissingParametersChangeNothing) {
    // The wrong names used here may be logged, so the log is muted for the test and the previous
    // sink is put back at the end.
    auto previous = Log::setSink([](LogLevel, std::string_view) {});
    frames(1);
    events.clear();
    animator.crossFade(Animator::hashOf("Dance"), 0.5f);
    animator.setBool("Angry", true);
    EXPECT_FALSE(animator.getBool("Angry"));
    frames(1);
    EXPECT_EQ(animator.currentStateHash(), kIdle);
    EXPECT_FALSE(animator.isInTransition());
    EXPECT_TRUE(events.empty());

    // Without a controller, and with the empty one a malformed file gives, nothing happens.
    for (auto controller :
         {std::shared_ptr<const StateMachine>(), StateMachine::parse("{", "broken.json")}) {
        // Replacing the controller drops the running states without exit events, as the empty list
        // after the loop shows, and leaves no layers and a state hash of 0.
        animator.setController(controller);
        animator.crossFade(kIdle, 0.5f);
        animator.setBool("Happy", true);
        frames(2);
        EXPECT_FALSE(animator.getBool("Happy"));
        EXPECT_EQ(animator.layerCount(), 0);
        EXPECT_EQ(animator.currentStateHash(), 0);
        EXPECT_TRUE(animator.weights().empty());
    }
    EXPECT_TRUE(events.empty());
    Log::setSink(previous);
}

TEST_F(AnimatorTest, AOneShotStateReturnsToIdleAtItsEnd) {
    frames(1);
    // A fade of no length puts the jump fully in place at once, so its 30 frames are counted from
    // here.
    animator.crossFade(kJump, 0.0f);
    frames(29);
    EXPECT_EQ(animator.currentStateHash(), kJump);
    EXPECT_FALSE(animator.isInTransition());
    frames(1);  // 0.5 s: the jump's end
    EXPECT_EQ(animator.currentStateHash(), kIdle);
    EXPECT_TRUE(animator.isInTransition());
    // While a fade runs, the state being left comes first in the weights.
    const auto jump = animator.weights().front();
    EXPECT_EQ(jump.stateHash, kJump);
    EXPECT_FLOAT_EQ(jump.normalizedTime, 1.0f) << "a one-shot holds its last pose while fading";
    // The 0.25 s fade back to Idle, which ends with the jump's exit as the newest event.
    frames(15);
    EXPECT_FALSE(animator.isInTransition());
    EXPECT_EQ(events.back(), "exit Jump");
}

TEST_F(AnimatorTest, AParameterDrivesATransitionAndAnyStateDoesNotRestartItself) {
    frames(1);
    animator.setBool("Happy", true);
    EXPECT_TRUE(animator.getBool("Happy"));
    frames(1);
    EXPECT_EQ(animator.currentStateHash(), kHappy);
    // The condition holds all this time and the transition starts from any state, Happy included,
    // so a single enter event shows that it does not fire into the state it is already in.
    frames(60);
    EXPECT_EQ(animator.currentStateHash(), kHappy);
    EXPECT_EQ(std::count(events.begin(), events.end(), "enter Happy"), 1);
    animator.setBool("Happy", false);
    frames(1);
    EXPECT_EQ(animator.currentStateHash(), kIdle);
}

TEST_F(AnimatorTest, ALoopLeavesAtItsExitTimeOnlyAsItPassesIt) {
    frames(102);  // 1.7 s: Open's exit time of 1.5 has gone by
    animator.setBool("Sleepy", true);
    // 102 + 47 = 149 frames, one short of 2.5 s. The exit time passed at 1.5 s does not count
    // afterwards, because the condition was not yet true then.
    frames(47);
    EXPECT_EQ(animator.currentStateHash(1), kOpen) << "a loop waits for its next pass";
    frames(1);  // 2.5 s
    EXPECT_EQ(animator.currentStateHash(1), kBlink);
    // Blink lasts 0.2 s, which is 12 frames, and its transition back has no fade, so Open is
    // current again straight away.
    frames(12);
    EXPECT_EQ(animator.currentStateHash(1), kOpen) << "the blink's end opens the eyes again";
    EXPECT_EQ(animator.currentStateHash(0), kIdle) << "the base layer never moved";
}

TEST_F(AnimatorTest, ACrossFadeFindsTheFirstLayerWithTheState) {
    frames(1);
    // Base has no Blink, so the search goes on to Face, and only that layer starts a fade.
    animator.crossFade(kBlink, 0.1f);
    EXPECT_EQ(animator.currentStateHash(0), kIdle);
    EXPECT_EQ(animator.currentStateHash(1), kBlink);
    EXPECT_TRUE(animator.isInTransition(1));
    EXPECT_FALSE(animator.isInTransition(0));
}

TEST_F(AnimatorTest, ACopyStartsOverWithTheParametersButNotTheCallbacks) {
    frames(1);
    animator.setBool("Happy", true);
    // Ten frames outlast the 0.1 s fade, so the original has settled in Happy and has nothing more
    // to report when the list is cleared below.
    frames(10);
    auto& copy = scene().instantiate(animator.sceneObject(), nullptr);
    Animator* copied = copy.findComponent<Animator>();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->currentStateHash(), kIdle);
    EXPECT_TRUE(copied->getBool("Happy"));
    events.clear();
    frames(2);
    // The copy began in Idle with the parameter already true, so the data takes it to Happy by
    // itself. Had the callbacks been copied, its entries would now be in the list.
    EXPECT_EQ(copied->currentStateHash(), kHappy);
    EXPECT_TRUE(events.empty()) << "the original's callbacks hear only the original";
}

}  // namespace
