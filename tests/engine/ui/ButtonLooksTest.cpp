// Buttons look pressable: the mouse's hover, a held press and a switched-off button tint the
// button's image over its own colour, and the mouse's enter and exit reach the right objects.
#include <ostream>
#include <string>
#include <vector>

#include "engine/input/PointerRouter.h"
#include "engine/ui/UIRenderer.h"
#include "engine/ui/UITestSupport.h"
#include "engine/ui/Widgets.h"
#include "support/EngineFixture.h"

using namespace engine;
using testing_support::box;
using testing_support::layer;

namespace {

using Log = std::vector<std::string>;

// Writes each enter and exit with its object's name. Several of these share the test's log, so it
// shows the order of calls across objects.
class Hovers : public Component, public PointerEnterHandler, public PointerExitHandler {
  public:
    explicit Hovers(Log* log) : log_(log) {}
    void onPointerEnter(PointerGesture&) override { log_->push_back("enter " + name()); }
    void onPointerExit(PointerGesture&) override { log_->push_back("exit " + name()); }

  private:
    std::string name() const { return sceneObject().name(); }
    Log* log_;
};

// Injects pointer events and reads the resulting colours from the draw list. The members are
// public because the functions in LookCase call them from outside the class. Events and state
// changes are followed by frames(1) before the tests look at the result.
class ButtonLooksTest : public testing_support::EngineFixture {
  public:
    ButtonLooksTest() : root(layer(scene(), "root")) { backend.setDrawEveryFrame(true); }

    // The mouse is pointer 0 here, and the finger is pointer 1.
    void move(Vec2 p) { backend.inject(PointerEvent{PointerPhase::Move, p, 0}); }
    void down(Vec2 p, int id = 0) { backend.inject(PointerEvent{PointerPhase::Down, p, id}); }
    void up(Vec2 p, int id = 0) { backend.inject(PointerEvent{PointerPhase::Up, p, id}); }
    void leave() { backend.inject(PointerEvent{PointerPhase::Leave, {}, 0}); }
    void moveFinger(Vec2 p) { backend.inject(PointerEvent{PointerPhase::Move, p, 1}); }

    const DrawList& drawn() { return engine.module<UIRenderer>().drawList(); }
    // Takes the first item drawn from the object of that name. When there is none it records a
    // failure and returns a default colour, so the test runs on instead of stopping here.
    Color drawnColor(const std::string& source) {
        for (const auto& item : drawn().items)
            if (item.source == source)
                return item.color;
        ADD_FAILURE() << source << " is not drawn";
        return {};
    }

    SceneObject& root;
};

// No two channels are alike, so a tint that mixes them up or replaces the colour shows.
const Color Own{1.0f, 0.5f, 0.25f, 0.8f};

// Each case drives the button into one state from rest, then takes the state away again.
struct LookCase {
    const char* name;
    // Plain function pointers: the lambdas given below capture nothing and get the fixture and the
    // button as arguments.
    void (*enter)(ButtonLooksTest&, SceneObject& button);
    void (*leave)(ButtonLooksTest&, SceneObject& button);
    // Names the look expected in this state as a pointer to member, since the looks themselves are
    // set only inside the test.
    Color ButtonLooks::*look;
};

// Lets GoogleTest print the case by its name instead of by its bytes.
void PrintTo(const LookCase& c, std::ostream* os) {
    *os << c.name;
}

class ButtonLookStates : public ButtonLooksTest, public testing::WithParamInterface<LookCase> {};

TEST_P(ButtonLookStates, TintTheImageOverItsOwnColourAndGiveItBack) {
    const LookCase& c = GetParam();
    auto& object = box(scene(), root, "button", {}, {300, 120});
    object.findComponent<Image>()->color = Own;
    auto& button = object.addComponent<Button>();
    // Four different looks, so that the wrong state gives the wrong colour. The all-ones look
    // leaves the image's colour as it is, which the checks at rest rely on.
    button.looks = {{1, 1, 1, 1}, {0.9f, 0.9f, 0.9f, 1}, {0.5f, 0.5f, 0.5f, 1}, {1, 1, 1, 0.5f}};
    // Gives the mouse another object to move onto, well clear of the button.
    box(scene(), root, "elsewhere", {0, 600}, {100, 100});
    frames(2);
    // An assertion, because the tints below mean nothing unless the button starts out in its own
    // colour.
    ASSERT_EQ(drawnColor("button"), Own);

    c.enter(*this, object);
    frames(1);
    // The tint multiplies channel by channel: a look with alpha 0.5 turns Own's alpha of 0.8 into
    // 0.4 and leaves its red, green and blue alone.
    EXPECT_EQ(drawnColor("button"), Own * (button.looks.*c.look));
    EXPECT_EQ(object.findComponent<Image>()->color, Own) << "the image's own colour is kept";

    c.leave(*this, object);
    frames(1);
    // Compared exactly: a tint multiplied into the stored colour could not be taken back like
    // this.
    EXPECT_EQ(drawnColor("button"), Own);
}

INSTANTIATE_TEST_SUITE_P(
    States, ButtonLookStates,
    testing::Values(
        LookCase{"Hover",
                 [](ButtonLooksTest& t, SceneObject&) {
                     // Inside the button, which is centred on the origin and reaches 150 to each
                     // side and 60 up and down.
                     t.move({10, 0});
                 },
                 [](ButtonLooksTest& t, SceneObject&) {
                     t.move({0, 600});
                 },
                 &ButtonLooks::hover},
        LookCase{"HoverUntilTheMouseLeavesTheWindow",
                 [](ButtonLooksTest& t, SceneObject&) {
                     t.move({10, 0});
                 },
                 [](ButtonLooksTest& t, SceneObject&) { t.leave(); }, &ButtonLooks::hover},
        // A finger: pressed without any hover, and back to normal when it lifts.
        LookCase{"PressedByATouch",
                 [](ButtonLooksTest& t, SceneObject&) {
                     t.down({0, 0}, 1);
                 },
                 [](ButtonLooksTest& t, SceneObject&) {
                     t.up({0, 0}, 1);
                 },
                 &ButtonLooks::pressed},
        // Dragged off, the press is still held: it stays pressed until released anywhere.
        LookCase{"PressedWhileHeldEvenWhenDraggedOff",
                 [](ButtonLooksTest& t, SceneObject&) {
                     t.down({0, 0}, 1);
                     // 600 is far outside the button, but the finger has not lifted, so the press
                     // still counts.
                     t.moveFinger({0, 600});
                 },
                 [](ButtonLooksTest& t, SceneObject&) {
                     t.up({0, 600}, 1);
                 },
                 &ButtonLooks::pressed},
        LookCase{"DisabledByItsOwnSwitch",
                 [](ButtonLooksTest&, SceneObject& b) {
                     // Changes the switch alone, with no pointer event, so the look must follow
                     // the state and not only the input.
                     b.findComponent<Button>()->inputEnabled = false;
                 },
                 [](ButtonLooksTest&, SceneObject& b) {
                     b.findComponent<Button>()->inputEnabled = true;
                 },
                 &ButtonLooks::disabled},
        LookCase{"DisabledByAGroupAbove",
                 [](ButtonLooksTest&, SceneObject& b) {
                     // The group goes on the button's parent while the button's own switch stays
                     // on: input has to be looked up through the parents.
                     b.parent()->addComponent<OpacityGroup>().inputEnabled = false;
                 },
                 [](ButtonLooksTest&, SceneObject& b) {
                     // Switches the same group back on; it stays on the parent.
                     b.parent()->findComponent<OpacityGroup>()->inputEnabled = true;
                 },
                 &ButtonLooks::disabled}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ButtonLooksTest, PressedWinsOverHoverAndDisabledOverBoth) {
    auto& object = box(scene(), root, "button", {}, {300, 120});
    auto& button = object.addComponent<Button>();
    frames(1);
    move({0, 0});
    frames(1);
    // The image keeps its default colour here, so the colour drawn is the look itself.
    EXPECT_EQ(drawnColor("button"), button.looks.hover);
    // The mouse presses where it hovers, so both states hold at once and the press has to win.
    down({0, 0});
    frames(1);
    EXPECT_EQ(drawnColor("button"), button.looks.pressed);
    // Switched off while the mouse is still down on it, so all three states compete.
    button.inputEnabled = false;
    frames(1);
    EXPECT_EQ(drawnColor("button"), button.looks.disabled);
    // The switch comes back and the press ends before the next frame, which leaves the hover alone
    // without any new move.
    button.inputEnabled = true;
    up({0, 0});
    frames(1);
    EXPECT_EQ(drawnColor("button"), button.looks.hover) << "released, the mouse is still over it";
}

TEST_F(ButtonLooksTest, EveryButtonHasVisibleLooksWithoutSetUp) {
    // A bare Button, on no object and in no scene, to read the defaults.
    const ButtonLooks looks = Button().looks;
    EXPECT_EQ(looks.normal, Color{}) << "at rest a button is drawn as its image is";
    for (const Color& c : {looks.hover, looks.pressed, looks.disabled})
        EXPECT_NE(c, looks.normal);
    EXPECT_NE(looks.hover, looks.pressed);
    // Red stands in for brightness: the lower factor gives the darker image.
    EXPECT_LT(looks.pressed.r, looks.hover.r) << "a press reads deeper than a hover";
}

TEST_F(ButtonLooksTest, HoveringOverWhatTakesNoHoverLeavesTheDrawListUnchanged) {
    auto& felt = box(scene(), root, "felt", {}, {1080, 1920});
    // The felt must be hit by the pointer for this to mean anything: it is found under the mouse
    // but has nothing that takes a hover.
    felt.findComponent<Image>()->hitTestable = true;
    // The button covers y from 640 to 760, and none of the points below touches it.
    box(scene(), root, "button", {0, 700}, {300, 120}).addComponent<Button>();
    // Lets the draw list settle, so that a change seen in the loop comes from the mouse.
    frames(2);
    for (Vec2 p : {Vec2{0, 0}, Vec2{-300, 200}, Vec2{400, -800}}) {
        move(p);
        frames(1);
        EXPECT_FALSE(drawn().changed) << "the mouse at " << p.x << "," << p.y;
    }
    // Null although the felt is under the mouse: an object without hover handling is not reported
    // as hovered, and neither is anything above it here.
    EXPECT_EQ(engine.module<PointerRouter>().hovered(), nullptr);
}

TEST_F(ButtonLooksTest, EnterAndExitGoToTheNearestObjectThatTakesThemOnceEach) {
    Log log;
    auto& panel = box(scene(), root, "panel", {}, {600, 600});
    panel.addComponent<Hovers>(&log);
    auto& icon = box(scene(), panel, "icon", {0, 0}, {100, 100});  // takes no hover: the panel's
    auto& button = box(scene(), panel, "button", {0, 200}, {200, 100});
    button.addComponent<Hovers>(&log);
    frames(1);

    // Over the icon, which has no handler, so the search goes up to the panel and that hears the
    // enter.
    move({0, 0});
    move({5, 5});  // moves within a frame: one hover change at most
    frames(1);
    move({5, 0});  // still over the icon: nothing new
    frames(1);
    // One object is hovered at a time, so going from the panel onto its own child is an exit for
    // the panel.
    move({0, 200});
    frames(1);
    // Still inside the panel, whose edge is at -300, but below the button: the panel is entered
    // again.
    move({0, -250});
    frames(1);
    // The icon was under the mouse earlier but never took the hover, so hiding it must add nothing
    // to the log.
    icon.setActive(false);
    move({0, 200});
    frames(1);
    button.setActive(false);  // hidden while hovered: it still hears the exit
    // Outside the panel as well, so the last exit has no enter after it.
    move({0, 900});
    frames(1);
    EXPECT_EQ(log, (Log{"enter panel", "exit panel", "enter button", "exit button", "enter panel",
                        "exit panel", "enter button", "exit button"}));
}

TEST_F(ButtonLooksTest, ASwitchedOffButtonTakesNoHoverAndTheMouseStaysHeardAbove) {
    Log log;
    auto& panel = box(scene(), root, "panel", {}, {600, 600});
    panel.addComponent<Hovers>(&log);
    auto& object = box(scene(), panel, "button", {}, {200, 100});
    auto& button = object.addComponent<Button>();
    button.inputEnabled = false;
    frames(1);
    move({0, 0});
    frames(1);
    // The button lies on top but is switched off, so the hover passes to the nearest parent that
    // takes it.
    EXPECT_EQ(engine.module<PointerRouter>().hovered(), &panel);
    EXPECT_FALSE(button.isHovered());
    // The panel is entered once, with no enter and exit caused by trying the button first.
    EXPECT_EQ(log, Log{"enter panel"});
}

TEST_F(ButtonLooksTest, TheMouseHoveringDuringAPressDoesNotDelayTheDrag) {
    // The press's move reaches its drag in the frame it arrives, hover or not.
    struct Drags : Component, DragHandler {
        int moves = 0;
        void onDrag(PointerGesture&) override { ++moves; }
    };
    auto& card = box(scene(), root, "card", {}, {200, 280});
    auto& drags = card.addComponent<Drags>();
    // Reaches from y = 240 to 360, clear of the card, which ends at 140.
    box(scene(), root, "button", {0, 300}, {300, 120}).addComponent<Button>();
    frames(1);
    down({0, 0});
    // Sent in the same frame as the press and still over the card: the drag must get it without
    // waiting a frame.
    move({0, 100});
    frames(1);
    EXPECT_EQ(drags.moves, 1);
    // Over the button now, with the card still held: one move has to feed both the drag and the
    // hover.
    move({0, 300});
    frames(1);
    EXPECT_EQ(drags.moves, 2);
    // The drag stays with the card that was pressed, while the hover follows what lies under the
    // mouse.
    EXPECT_EQ(engine.module<PointerRouter>().hovered()->name(), "button");
}

}  // namespace
