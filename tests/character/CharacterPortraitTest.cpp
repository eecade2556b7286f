// The opponent's picture: cross-fades drawn as blends, poses over time, quiet still frames, and
// poses that cannot be read.
#include <cmath>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "character/CharacterPortrait.h"
#include "engine/anim/Animator.h"
#include "engine/resources/Resources.h"
#include "engine/ui/UIRenderer.h"
#include "engine/ui/Widgets.h"
#include "support/EngineFixture.h"
#include "support/LogCapture.h"

using namespace engine;

namespace {

// Calm: a 1 s loop; the body breathes 3 units up and down, the eyes shut from 0.5 to 0.6.
// Still: a one-shot without motion.
constexpr const char* kController = R"({
  "layers": [{"states": [
    {"name": "Calm", "length": 1.0, "loop": true, "pose": {
      "parts": [
        {"image": "Body.svg", "at": [0, -10], "size": [100, 120], "motion": "breath"},
        {"image": "Open.svg", "at": [0, 30], "size": [40, 10], "hidden": [[0.5, 0.6]]},
        {"image": "Shut.svg", "at": [0, 30], "size": [40, 10], "shown": [[0.5, 0.6]]}
      ],
      "motions": {"breath": {"y": [[0, 0], [0.5, 3], [1, 0]]}}}},
    {"name": "Still", "length": 1.0, "pose": {
      "parts": [{"image": "Still.svg", "at": [5, 5], "size": [100, 120]}]}}
  ]}]
})";

// Puts one model object with an Animator and a portrait on a canvas and reads the outcome back
// from the renderer's draw list. A test sets a controller, steps frames, then compares sources,
// alphas and centres, so it checks what reaches the renderer and not the portrait's inner state.
class CharacterPortraitTest : public testing_support::EngineFixture {
  protected:
    CharacterPortraitTest() {
        backend.setDrawEveryFrame(true);
        auto& canvas = scene().createObject("Canvas");
        canvas.transform.size = {1080, 1920};
        canvas.addComponent<Layer>();
        model = &scene().createObject("model", &canvas);
        // The model keeps its default position, so a part's place in the pose arrives unchanged as
        // the centre of its draw item: the body placed at y -10 is expected at -10 while its
        // breath is 0.
        model->transform.size = {540, 600};
        animator = &model->addComponent<Animator>();
        model->addComponent<brisko::CharacterPortrait>();
    }

    // The controller is set before the launch so that it is in place on the first frame. A later
    // change of controller goes straight to the animator, without a second launch.
    void play(const std::string& controller) {
        animator->setController(StateMachine::parse(controller, "the test's controller"));
        engine.launch();
    }

    const std::vector<DrawItem>& items() { return engine.module<UIRenderer>().drawList().items; }
    // Each drawn picture's alpha by its source; absent when it is not drawn.
    std::map<std::string, float> drawn() {
        // A source drawn twice keeps only the alpha of its last item, so a duplicate shows through
        // a lower alpha or through the size of items(), not here as a second entry.
        std::map<std::string, float> found;
        for (const DrawItem& item : items())
            found[item.source] = item.color.a;
        return found;
    }
    // The result points into the draw list itself, so read it before stepping another frame. It is
    // null when the source is not drawn.
    const DrawItem* item(const std::string& source) {
        for (const DrawItem& entry : items())
            if (entry.source == source)
                return &entry;
        return nullptr;
    }
    bool listChanged() { return engine.module<UIRenderer>().drawList().changed; }

    SceneObject* model = nullptr;
    Animator* animator = nullptr;
};

// The hashed names must be spelled as in kController, since crossFade picks its target by this
// hash.
const std::int32_t kCalm = Animator::hashOf("Calm");
const std::int32_t kStill = Animator::hashOf("Still");

// A row is one moment of a 0.5 s fade, which lasts 30 frames: frame 6 gives Still 6 / 30 = 0.2 and
// leaves Calm 0.8. One frame moves a weight by 0.033, more than the tolerance of 0.02, so being a
// frame off fails the test. Frame 31 is the first past the end.
struct FadeCase {
    const char* name;
    int framesIntoFade;
    float calmAlpha;  // 0: not drawn
    float stillAlpha;

    friend void PrintTo(const FadeCase& c, std::ostream* os) { *os << c.name; }
};

class CrossFadeTest : public CharacterPortraitTest,
                      public ::testing::WithParamInterface<FadeCase> {};

// The fade starts with Calm at 40 / 60 = 0.67 of its run and is read at most 31 frames later, at
// 0.18 of the next one. That lies after one blink and before the next, so the open eyes must carry
// the same weight as the body.
TEST_P(CrossFadeTest, BothStatesAreDrawnWithTheirWeightsAsOpacity) {
    const FadeCase& c = GetParam();
    play(kController);
    // Late enough in Calm's run that its eyes are open all through the fade.
    frames(40);
    animator->crossFade(kStill, 0.5f);
    frames(c.framesIntoFade);

    const auto alphas = drawn();
    // A picture missing from the list counts as 0, which lets the row where the fade is over use
    // the same comparison as the others.
    const auto alphaOf = [&](const char* source) {
        const auto it = alphas.find(source);
        return it == alphas.end() ? 0.0f : it->second;
    };
    EXPECT_NEAR(alphaOf("Body.svg"), c.calmAlpha, 0.02f);
    EXPECT_NEAR(alphaOf("Open.svg"), c.calmAlpha, 0.02f);
    EXPECT_NEAR(alphaOf("Still.svg"), c.stillAlpha, 0.02f);
}

INSTANTIATE_TEST_SUITE_P(CharacterPortrait, CrossFadeTest,
                         ::testing::Values(FadeCase{"AFifthIn", 6, 0.8f, 0.2f},
                                           FadeCase{"HalfWay", 15, 0.5f, 0.5f},
                                           FadeCase{"NearlyDone", 27, 0.1f, 0.9f},
                                           FadeCase{"Over", 31, 0.0f, 1.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

// The fade of length 0 makes Still the playing state, so the second fade runs from Still back to
// Calm. Ten of its 30 frames in, Still gives one picture and Calm two, the body and the open eyes,
// hence three items. The first item lies underneath.
TEST_F(CharacterPortraitTest, TheStateFadedIntoIsDrawnOverTheOnesFadingOut) {
    play(kController);
    animator->crossFade(kStill, 0.0f);
    frames(2);
    animator->crossFade(kCalm, 0.5f);
    frames(10);
    ASSERT_EQ(items().size(), 3u);
    EXPECT_EQ(items().front().source, "Still.svg");
}

// The breath is eased between its keys before it is brought to whole units. At frame 37 a straight
// line from 3 down to 0 would give 2.3, yet 3 is expected; at frame 54 it would give 0.6, yet 0 is
// expected. Work out new rows with the eased curve, not with a straight line.
struct PoseCase {
    const char* name;
    int frames;  // from the start: the state's time is frames / 60 s of its 1 s run
    const char* eyes;
    float bodyY;  // the part's place (-10) plus the breath, in whole units

    friend void PrintTo(const PoseCase& c, std::ostream* os) { *os << c.name; }
};

class PoseTest : public CharacterPortraitTest, public ::testing::WithParamInterface<PoseCase> {};

TEST_P(PoseTest, PartsShowAndMoveAsThePoseSaysAtTheStatesTime) {
    const PoseCase& c = GetParam();
    play(kController);
    frames(c.frames);

    const auto alphas = drawn();
    // The open eyes are hidden in the same window in which the shut ones are shown, so exactly one
    // of the two may be drawn. A sum of 0 or 2 would mean that the two windows are read
    // differently at their ends.
    EXPECT_EQ(alphas.count("Open.svg") + alphas.count("Shut.svg"), 1u);
    EXPECT_EQ(alphas.count(c.eyes), 1u);
    const DrawItem* body = item("Body.svg");
    ASSERT_NE(body, nullptr);
    EXPECT_FLOAT_EQ(body->center.y, c.bodyY);
}

// The last row checks the loop: 93 / 60 = 1.55 wraps to 0.55, inside the blink window again.
INSTANTIATE_TEST_SUITE_P(CharacterPortrait, PoseTest,
                         ::testing::Values(PoseCase{"Start", 1, "Open.svg", -10.0f},
                                           PoseCase{"Rising", 12, "Open.svg", -9.0f},
                                           PoseCase{"NearTheTop", 21, "Open.svg", -8.0f},
                                           PoseCase{"BlinkBegun", 32, "Shut.svg", -7.0f},
                                           PoseCase{"BlinkOver", 37, "Open.svg", -7.0f},
                                           PoseCase{"Falling", 54, "Open.svg", -10.0f},
                                           PoseCase{"NextRunBlinks", 93, "Shut.svg", -7.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

// The two frames let the switch to Still settle, as the switch itself changes the list. The 90
// frames after it last 1.5 s, so they also pass the end of this 1 s one-shot, which must not cause
// a change either.
TEST_F(CharacterPortraitTest, AStillPoseLeavesTheDrawListUnchanged) {
    play(kController);
    animator->crossFade(kStill, 0.0f);
    frames(2);
    for (int frame = 0; frame < 90; ++frame) {
        engine.step();
        ASSERT_FALSE(listChanged()) << "frame " << frame;
    }
}

TEST_F(CharacterPortraitTest, ABreathChangesTheListOnlyWhereItCrossesAWholeUnit) {
    play(kController);
    // The first run takes in the changes of the start. The 60 frames counted next are exactly one
    // run of the loop, so each step and each end of the blink comes up once.
    frames(60);
    int changedFrames = 0;
    for (int frame = 0; frame < 60; ++frame) {
        engine.step();
        // This counts frames, not changes: a breath step on the same frame as an end of the blink
        // would count once. The sum of 8 holds because the two never meet with these keys.
        changedFrames += listChanged() ? 1 : 0;
    }
    // Up 3 units and down again (6 steps), the eyes shut and open (2).
    EXPECT_EQ(changedFrames, 8);
}

// Ten of 30 frames into the fade the same state is listed twice, with weights of about 1/3 and
// 2/3. Drawn one over the other, the pictures would each have a lower alpha, so an alpha of 1
// shows that the weights were added up first. Both runs are still before the blink, so only the
// open eyes appear.
TEST_F(CharacterPortraitTest, AFadeIntoThePlayingStateDrawsItOnceWithItsWholeWeight) {
    play(kController);
    frames(10);
    animator->crossFade(kCalm, 0.5f);
    frames(10);
    ASSERT_EQ(animator->weights().size(), 2u);
    EXPECT_THAT(drawn(), ::testing::ElementsAre(::testing::Pair("Body.svg", 1.0f),
                                                ::testing::Pair("Open.svg", 1.0f)));
}

TEST_F(CharacterPortraitTest, ANewControllerReplacesThePictures) {
    play(kController);
    frames(2);
    animator->setController(StateMachine::parse(
        R"({"layers": [{"states": [{"name": "Other", "length": 1.0, "pose": {"parts": [
            {"image": "Other.svg", "at": [0, 0], "size": [10, 10]}]}}]}]})",
        "another controller"));
    frames(2);
    EXPECT_THAT(drawn(), ::testing::ElementsAre(::testing::Pair("Other.svg", 1.0f)));
    // A picture could leave the draw list while its object stayed behind, so the model must have
    // no child named after the old state either.
    EXPECT_EQ(model->findChild("Calm"), nullptr);
}

// An empty pose string stands for a state without the "pose" key. The logged text is only a part
// of the message, and each drawn entry is a source and its centre's y, as in "B.svg@4".
struct BadPoseCase {
    const char* name;
    const char* pose;
    const char* logged;
    std::vector<std::string> drawn;

    friend void PrintTo(const BadPoseCase& c, std::ostream* os) { *os << c.name; }
};

class BadPoseTest : public CharacterPortraitTest,
                    public ::testing::WithParamInterface<BadPoseCase> {};

// The pose is read over 33 frames but may be reported only once, so an error repeated every frame
// fails here. Frame 33 is at 0.55 of the run, which matters to the rows with a motion or a window.
TEST_P(BadPoseTest, IsLoggedAndDrawnSafely) {
    const BadPoseCase& c = GetParam();
    testing_support::LogCapture log;
    play(std::string(R"({"layers": [{"states": [{"name": "Calm", "length": 1.0, "loop": true)") +
         (*c.pose ? std::string(", \"pose\": ") + c.pose : "") + "}]}]}");
    frames(33);

    const auto errors = log.errors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_THAT(errors[0], ::testing::HasSubstr("state \"Calm\""));
    EXPECT_THAT(errors[0], ::testing::HasSubstr(c.logged));
    std::vector<std::string> sources;
    for (const DrawItem& entry : items())
        sources.push_back(entry.source + "@" + std::to_string(static_cast<int>(entry.center.y)));
    EXPECT_EQ(sources, c.drawn);
}

// A part without a usable image or place is dropped alone, and its neighbours stay. A bad motion
// or window costs only itself: the keys out of order would move the part to 4 + 9 = 13, and a
// window from 0.1 to 0.2 would hide it at 0.55, but it is drawn at 4.
INSTANTIATE_TEST_SUITE_P(
    CharacterPortrait, BadPoseTest,
    ::testing::Values(
        BadPoseCase{"NoPose", "", "has no \"parts\"", {}},
        BadPoseCase{"PartsNotAList", R"({"parts": {"image": "A.svg"}})", "has no \"parts\"", {}},
        BadPoseCase{"PartWithoutImage",
                    R"({"parts": [{"at": [0, 0], "size": [1, 1]},
                                  {"image": "B.svg", "at": [0, 4], "size": [1, 1]}]})",
                    "parts[0]: needs \"image\"",
                    {"B.svg@4"}},
        BadPoseCase{"PlaceNotAPair",
                    R"({"parts": [{"image": "A.svg", "at": [0], "size": [1, 1]}]})",
                    "parts[0]: needs \"image\"",
                    {}},
        BadPoseCase{"UnknownMotion",
                    R"({"parts": [{"image": "A.svg", "at": [0, 4], "size": [1, 1],
                                   "motion": "sway"}]})",
                    "parts[0]: \"motion\" names no motion",
                    {"A.svg@4"}},
        BadPoseCase{"KeysOutOfOrder",
                    R"({"parts": [{"image": "A.svg", "at": [0, 4], "size": [1, 1],
                                   "motion": "m"}],
                        "motions": {"m": {"y": [[0.5, 9], [0.2, 9]]}}})",
                    "motion \"m\": needs",
                    {"A.svg@4"}},
        BadPoseCase{"WindowsNotPairs",
                    R"({"parts": [{"image": "A.svg", "at": [0, 4], "size": [1, 1],
                                   "shown": [0.1, 0.2]}]})",
                    "parts[0]: \"shown\" must be [from, to] pairs",
                    {"A.svg@4"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Her own controller: each open eye is hidden in the windows where its closed eyes show.
TEST_F(CharacterPortraitTest, HerIdleBlinksInTheAssetsBlinkWindow) {
    const auto controller = StateMachine::load(Resources::pathOf("Animations/Character.json"));
    ASSERT_FALSE(controller->layers.empty());
    const AnimatorState& idle = controller->layers[0].states[0];
    ASSERT_EQ(idle.name, "Idle");
    std::string open;
    std::string shut;
    float from = 0;
    float to = 0;
    // The names and times come from the asset, so the blink can be retimed without touching this
    // test. Only the first "shown" window is used.
    for (const auto& part : idle.pose.at("parts")) {
        if (part.contains("hidden"))
            open = part.at("image");
        if (part.contains("shown")) {
            shut = part.at("image");
            from = part.at("shown")[0][0];
            to = part.at("shown")[0][1];
        }
    }
    ASSERT_FALSE(open.empty());
    ASSERT_FALSE(shut.empty());
    animator->setController(controller);
    engine.launch();

    // Rounds up to the first frame at or after the given part of the run.
    const auto framesAt = [&](float normalized) {
        return static_cast<int>(std::ceil(normalized * idle.length * 60.0f));
    };
    // The three waits add up to two frames before the window, its middle, and one frame past its
    // end. For a window from 0.5 to 0.6 of a 1 s run they are 28, 5 and 4 frames, which stop at
    // frames 28, 33 and 37.
    frames(framesAt(from) - 2);
    EXPECT_EQ(drawn().count(open), 1u);
    EXPECT_EQ(drawn().count(shut), 0u);
    frames(framesAt((from + to) / 2) - framesAt(from) + 2);
    EXPECT_EQ(drawn().count(open), 0u);
    EXPECT_EQ(drawn().count(shut), 1u);
    frames(framesAt(to) - framesAt((from + to) / 2) + 1);
    EXPECT_EQ(drawn().count(open), 1u);
    EXPECT_EQ(drawn().count(shut), 0u);
}

}  // namespace
