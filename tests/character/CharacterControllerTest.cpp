// Her animator controller as shipped: the states the game enters, its parameter, pictures that
// exist, and the reactions that settle back into the idle that fits the match.
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "engine/anim/Animator.h"
#include "engine/resources/Resources.h"
#include "scene/CharacterTemplate.h"
#include "support/EngineFixture.h"
#include "support/LogCapture.h"

using namespace engine;

namespace {

// Loads the character's controller from its shipped file and checks it first as data, then
// running. The data tests compare the states, the parameter and the picture files with what the
// game relies on. The running tests put the controller on an Animator in a bare scene and step the
// engine frame by frame, watching which state is current and whether a fade is under way.
std::shared_ptr<const StateMachine> herController() {
    return StateMachine::load(Resources::pathOf(brisko::CharacterTemplate::ControllerPath));
}

TEST(CharacterControllerTest, HasTheGamesStatesInOrderAndItsParameter) {
    testing_support::LogCapture log;
    const auto controller = herController();
    // A controller that loads with complaints fails here, before its contents are looked at.
    EXPECT_THAT(log.errors(), ::testing::IsEmpty());
    ASSERT_EQ(controller->layers.size(), 1u);
    std::vector<std::pair<std::string, bool>> states;
    // Cut down to name and loop flag, so that one comparison covers the number of states, their
    // order and which of them repeat.
    for (const AnimatorState& state : controller->layers[0].states)
        states.emplace_back(state.name, state.loop);
    // The four reactions play once, which gives them an end to leave from; the two idles and the
    // sleep loop.
    const std::vector<std::pair<std::string, bool>> expected = {
        {"Idle", true}, {"AnfovorableIdle", true}, {"Angry", false}, {"Smile", false},
        {"Sad", false}, {"Trouble", false},        {"Sleep", true}};
    EXPECT_EQ(states, expected);
    EXPECT_EQ(controller->layers[0].defaultState, Animator::hashOf("Idle"));
    EXPECT_THAT(controller->parameters,
                ::testing::ElementsAre(::testing::Pair("HasAdvantage", false)));
}

TEST(CharacterControllerTest, EveryPartsPictureIsThere) {
    const auto controller = herController();
    for (const AnimatorState& state : controller->layers.at(0).states) {
        // Stops at a state without parts, since `at` below would throw on it.
        ASSERT_TRUE(state.pose.contains("parts")) << state.name;
        for (const auto& part : state.pose.at("parts")) {
            const std::string image = part.at("image");
            EXPECT_TRUE(std::filesystem::is_regular_file(Resources::pathOf(image)))
                << state.name << ": " << image;
        }
    }
}

struct SettleCase {
    const char* reaction;
    bool hasAdvantage;
    const char* idle;

    // Declared inside the struct so that the test runner finds it by argument type and prints, for
    // instance, "Angry behind".
    friend void PrintTo(const SettleCase& c, std::ostream* os) {
        *os << c.reaction << (c.hasAdvantage ? " ahead" : " behind");
    }
};

class SettleTest : public testing_support::EngineFixture,
                   public ::testing::WithParamInterface<SettleCase> {};

TEST_P(SettleTest, AReactionFadesAtItsEndIntoTheIdleThatFitsTheAdvantage) {
    const SettleCase& c = GetParam();
    auto& model = scene().createObject("model");
    auto& animator = model.addComponent<Animator>();
    const auto controller = herController();
    animator.setController(controller);
    frames(1);
    const std::int32_t reaction = Animator::hashOf(c.reaction);
    animator.setBool("HasAdvantage", c.hasAdvantage);
    // A fade of zero enters the reaction at once, so the frames counted below start with the
    // reaction itself.
    animator.crossFade(reaction, 0.0f);
    const auto& states = controller->layers[0].states;
    const float length =
        states[static_cast<std::size_t>(controller->layers[0].indexOf(reaction))].length;

    const std::int32_t idle = Animator::hashOf(c.idle);
    // -1 stands for not seen yet. `left` becomes the first frame on which the idle is current, and
    // `settled` the first from there on without a transition.
    int left = -1;
    int settled = -1;
    // 600 frames, 10 s at 60 a second, bound the wait: a reaction that never ends fails the checks
    // below instead of hanging the test.
    for (int frame = 1; frame <= 600 && settled < 0; ++frame) {
        engine.step();
        if (left < 0 && animator.currentStateHash() == idle)
            left = frame;
        if (left >= 0 && !animator.isInTransition())
            settled = frame;
    }
    // Length is in seconds, so a reaction of 2 s would have to leave at about frame 120, give or
    // take one for rounding.
    EXPECT_NEAR(left, length * 60.0f, 1.0f) << "it leaves at its end";
    // The idle counts as current from the start of the fade, so the distance between the two
    // frames is the fade itself: 0.5 * 60 = 30.
    EXPECT_EQ(settled - left, 30) << "in a fade of 0.5 s";
    // Another 20 s, long enough to show an idle that drifts off into some other state.
    frames(60 * 20);
    EXPECT_EQ(animator.currentStateHash(), idle) << "and the idle stays";
}

INSTANTIATE_TEST_SUITE_P(CharacterController, SettleTest,
                         ::testing::Values(SettleCase{"Angry", true, "Idle"},
                                           SettleCase{"Angry", false, "AnfovorableIdle"},
                                           SettleCase{"Smile", true, "Idle"},
                                           SettleCase{"Smile", false, "AnfovorableIdle"},
                                           SettleCase{"Sad", true, "Idle"},
                                           SettleCase{"Sad", false, "AnfovorableIdle"},
                                           SettleCase{"Trouble", true, "Idle"},
                                           SettleCase{"Trouble", false, "AnfovorableIdle"}),
                         [](const auto& info) {
                             // Each reaction appears twice, so the suffix is needed to keep the
                             // test names unique.
                             return std::string(info.param.reaction) +
                                    (info.param.hasAdvantage ? "Ahead" : "Behind");
                         });

class CharacterControllerRun : public testing_support::EngineFixture {};

TEST_F(CharacterControllerRun, SheSleepsUntilTheGameWakesHer) {
    auto& animator = scene().createObject("model").addComponent<Animator>();
    animator.setController(herController());
    frames(1);
    animator.crossFade(Animator::hashOf("Sleep"), 0.5f);
    // The parameter that picks between the idles changes during the sleep, and neither value may
    // end it within 30 s.
    for (const bool advantage : {false, true}) {
        animator.setBool("HasAdvantage", advantage);
        frames(60 * 30);
        EXPECT_EQ(animator.currentStateHash(), Animator::hashOf("Sleep"));
    }
}

}  // namespace
