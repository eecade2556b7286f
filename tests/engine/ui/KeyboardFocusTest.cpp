// The keyboard's focus in open panels: order, wrapping, what it passes over, Return, the top
// panel, the ring and the trace.
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Trace.h"
#include "engine/ui/KeyboardFocus.h"
#include "engine/ui/UITestSupport.h"
#include "engine/ui/Widgets.h"
#include "engine/ui/WorldRect.h"
#include "support/EngineFixture.h"

using namespace engine;
using testing_support::box;
using testing_support::layer;

namespace {

using Names = std::vector<std::string>;

// The tests open panels of buttons below one canvas, press keys through the backend and look at
// what has the focus, what was clicked and where the ring is. Each key press runs a frame, so its
// effect can be checked as soon as the call returns. Two parameterised suites cover the visiting
// order and Return, and the single tests after them cover stacked panels, the ring, the trace,
// copied panels and sliders.
class KeyboardFocusTest : public testing_support::EngineFixture {
  protected:
    KeyboardFocusTest()
        : canvas(scene().createObject("DialogCanvasTransform", &layer(scene(), "DialogCanvas"))),
          focus(canvas.addComponent<KeyboardFocus>()) {}

    // A panel of the buttons named, in a row; the ones named in `hidden` are switched off, as
    // a dialog shows only the buttons of its mode.
    SceneObject& panel(const std::string& name, const Names& buttons) {
        // The FocusScope is what makes this box a panel for the keyboard. Panels opened later
        // become later children of the canvas and so lie on top.
        auto& root = box(scene(), canvas, name, {}, {900, 600});
        root.addComponent<FocusScope>();
        float x = -300;
        for (const auto& b : buttons) {
            // The listener keeps its own copy of the name, because the list passed in may be a
            // temporary that is gone by the time of the click.
            box(scene(), root, b, {x, 0}, {240, 120})
                .addComponent<Button>()
                .clicked.addListener([this, b] { clicks.push_back(b); });
            x += 150;
        }
        return root;
    }
    // Dereferences both lookups unchecked, so the panel must have a child of that name with a
    // Button.
    Button& button(SceneObject& root, const std::string& name) {
        return *root.findChild(name)->findComponent<Button>();
    }
    // Shift goes down before the key and comes up after it, so it is held for the whole stroke.
    // All the events are injected ahead of the one frame that handles them.
    void press(Key key, bool withShift = false) {
        if (withShift)
            backend.inject(KeyEvent{Key::Shift, true});
        backend.inject(KeyEvent{key, true});
        backend.inject(KeyEvent{key, false});
        if (withShift)
            backend.inject(KeyEvent{Key::Shift, false});
        frames(1);
    }
    // Gives "none" for a focused slider too, since focused() knows only buttons; use
    // focusedControl() to tell the two apart.
    std::string focusedName() const {
        return focus.focused() ? focus.focused()->sceneObject().name() : "none";
    }
    // Every ring in the tree, by the button it is on.
    Names rings() const {
        // Looks at the children of each panel's direct children, so a ring on a button nested
        // deeper is not listed. Rings already marked for destruction are passed over, as they may
        // still hang in the tree after the focus moved.
        Names out;
        for (SceneObject* p : canvas.children())
            for (SceneObject* b : p->children())
                for (SceneObject* c : b->children())
                    if (c->name() == KeyboardFocus::RingName && !c->isMarkedForDestruction())
                        out.push_back(b->name());
        return out;
    }

    // Must stay declared before focus: members are initialised in this order, and focus is a
    // component added to the canvas.
    SceneObject& canvas;
    KeyboardFocus& focus;
    Names clicks;
};

struct Stroke {
    Key key;
    bool shift = false;
};

struct OrderCase {
    const char* name;
    bool scrollsWithUpDown;
    std::vector<Stroke> strokes;
    Names focused;  // after each stroke
};

// GoogleTest finds this by the argument's type and prints the case's name instead of its raw
// bytes.
void PrintTo(const OrderCase& c, std::ostream* os) {
    *os << c.name;
}

class FocusOrder : public KeyboardFocusTest, public testing::WithParamInterface<OrderCase> {};

// A: focusable; Hidden: switched off with its object; Off: input off; Backdrop: not
// focusable; Nested under a group; F: focusable.
TEST_P(FocusOrder, VisitsTheFocusableButtonsOfThePanelInTreeOrderAndWraps) {
    const OrderCase& c = GetParam();
    // Of the six buttons only A and F can take the focus. Nested, added below Group, is the third
    // stop and lies between them in tree order.
    auto& root = panel("Dialog", {"A", "Hidden", "Off", "Backdrop", "Group", "F"});
    root.findChild("Hidden")->setActive(false);
    button(root, "Off").inputEnabled = false;
    button(root, "Backdrop").focusable = false;
    SceneObject& group = *root.findChild("Group");
    // The group's own button is turned off but its object stays active, so the walk must skip it
    // and still go down to its child.
    group.findComponent<Button>()->inputEnabled = false;
    box(scene(), group, "Nested", {0, 0}, {100, 60}).addComponent<Button>();
    root.findComponent<FocusScope>()->scrollsWithUpDown = c.scrollsWithUpDown;
    frames(1);

    Names seen;
    // The name is noted after each stroke, so a wrong step shows up where it happens and not only
    // in the final focus.
    for (const Stroke& s : c.strokes) {
        press(s.key, s.shift);
        seen.push_back(focusedName());
    }
    EXPECT_EQ(seen, c.focused);
}

// With no focus yet, a forward key starts at A and a backward one at F. In the third case Right
// and Down reach Nested, Left returns to A, and Up wraps to F. In the scrolling case Up and Down
// leave the focus as it is, whether there is one or not, while Tab, Left and Right still move it.
INSTANTIATE_TEST_SUITE_P(
    Keys, FocusOrder,
    testing::Values(
        OrderCase{"TabGoesForwardAndWraps",
                  false,
                  {{Key::Tab}, {Key::Tab}, {Key::Tab}, {Key::Tab}},
                  {"A", "Nested", "F", "A"}},
        OrderCase{"ShiftTabGoesBackFromTheLastAndWraps",
                  false,
                  {{Key::Tab, true}, {Key::Tab, true}, {Key::Tab, true}, {Key::Tab, true}},
                  {"F", "Nested", "A", "F"}},
        OrderCase{"RightAndDownGoForwardLeftAndUpBack",
                  false,
                  {{Key::Right}, {Key::Down}, {Key::Left}, {Key::Up}, {Key::Up}},
                  {"A", "Nested", "A", "F", "Nested"}},
        OrderCase{"UpAndDownScrollAPanelThatScrolls",
                  true,
                  {{Key::Down}, {Key::Up}, {Key::Right}, {Key::Down}, {Key::Tab}, {Key::Left}},
                  {"none", "none", "A", "A", "Nested", "A"}}),
    [](const auto& info) { return std::string(info.param.name); });

// An empty focusedBefore means that no Tab is pressed at all, and an empty hidden that every
// button stays shown.
struct ReturnCase {
    const char* name;
    std::optional<std::string> focusedBefore;  // reached with Tab
    Names defaultButtons;
    std::optional<std::string> hidden;
    Names clicked;
};

void PrintTo(const ReturnCase& c, std::ostream* os) {
    *os << c.name;
}

class ReturnKey : public KeyboardFocusTest, public testing::WithParamInterface<ReturnCase> {};

TEST_P(ReturnKey, PressesTheFocusedButtonElseTheDefaultOneElseNothing) {
    const ReturnCase& c = GetParam();
    auto& root = panel("Dialog", {"No", "Yes", "Later"});
    // Kept in the order given, which matters because the first default that is shown wins.
    for (const auto& name : c.defaultButtons)
        root.findComponent<FocusScope>()->defaultButtons.push_back(&button(root, name));
    if (c.hidden)
        root.findChild(*c.hidden)->setActive(false);
    frames(1);
    // Ends only when the wanted button is reached, so a case must name one that is shown and can
    // take the focus.
    while (c.focusedBefore && focusedName() != *c.focusedBefore)
        press(Key::Tab);
    press(Key::Enter);
    EXPECT_EQ(clicks, c.clicked);
}

// In the last case Yes comes first among the defaults but is hidden, so Return clicks Later. When
// the only default is hidden, nothing is clicked.
INSTANTIATE_TEST_SUITE_P(
    Keys, ReturnKey,
    testing::Values(
        ReturnCase{"TheFocusedOneOverTheDefault", "No", {"Yes"}, std::nullopt, {"No"}},
        ReturnCase{"TheDefaultWithNoFocus", std::nullopt, {"Yes"}, std::nullopt, {"Yes"}},
        ReturnCase{"NothingWithNeither", std::nullopt, {}, std::nullopt, {}},
        ReturnCase{"NotAHiddenDefault", std::nullopt, {"No"}, "No", {}},
        // One template for several modes: the default of the mode shown.
        ReturnCase{"TheFirstDefaultShown", std::nullopt, {"Yes", "Later"}, "Yes", {"Later"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Settings is opened first and covered by Dialog. Losing the top place drops the focus for good:
// once Dialog is gone, Ok has to be reached with Tab again.
TEST_F(KeyboardFocusTest, OnlyTheTopPanelHasTheKeysAndTheFocusLeavesAPanelCoveredOrClosed) {
    auto& settings = panel("Settings", {"Ok"});
    frames(1);
    press(Key::Tab);
    ASSERT_EQ(focusedName(), "Ok");

    auto& dialog = panel("Dialog", {"No", "Yes"});
    frames(1);
    EXPECT_EQ(focusedName(), "none") << "a panel came on top";
    EXPECT_EQ(rings(), Names{});
    press(Key::Tab);
    press(Key::Enter);
    // Ok had the focus before Dialog came up, so a leftover focus would show here as a click on
    // Ok.
    EXPECT_EQ(clicks, Names{"No"});
    EXPECT_EQ(rings(), Names{"No"});

    // The frame after this lets the focus notice that its button is gone; the check comes only
    // then.
    dialog.destroy();
    frames(1);
    EXPECT_EQ(focusedName(), "none");
    press(Key::Tab);
    EXPECT_EQ(focusedName(), "Ok") << "the panel below is on top again";
    settings.findChild("Ok")->setActive(false);  // its mode changed: the button went away
    frames(1);
    EXPECT_EQ(focusedName(), "none");
    settings.destroy();
    frames(1);
    press(Key::Tab);
    press(Key::Enter);
    // Still the single click from before, so the last Tab and Return added none.
    EXPECT_EQ(clicks, Names{"No"}) << "with no panel open the keys press nothing";
}

TEST_F(KeyboardFocusTest, OneRingOnTheFocusedButtonFollowingThePanelsScale) {
    auto& root = panel("Dialog", {"Wide", "Icon"});
    // Makes Icon square while Wide keeps its 240 by 120, so the two buttons call for different
    // ring pictures.
    root.findChild("Icon")->transform.size = {120, 120};
    frames(1);
    press(Key::Tab);
    press(Key::Tab);
    EXPECT_EQ(rings(), Names{"Icon"});
    SceneObject& ring = *root.findChild("Icon")->findChild(KeyboardFocus::RingName);
    EXPECT_EQ(ring.findComponent<Image>()->sprite(), "Images/FocusRingSquare.svg");
    EXPECT_FALSE(ring.findComponent<Image>()->hitTestable) << "clicks reach the button";
    press(Key::Tab);
    EXPECT_EQ(rings(), Names{"Wide"});
    EXPECT_EQ(root.findChild("Wide")
                  ->findChild(KeyboardFocus::RingName)
                  ->findComponent<Image>()
                  ->sprite(),
              "Images/FocusRingWide.svg");

    // No frame runs between this and the measuring, so the ring must follow through its place
    // below the button and not by being laid out again. The margin shrinks with it: the width is
    // 240 plus twice the margin, all halved.
    root.transform.localScale = {0.5f, 0.5f, 1.0f};  // a panel's opening animation
    const WorldRect button = worldRect(*root.findChild("Wide"));
    const WorldRect around = worldRect(*root.findChild("Wide")->findChild(KeyboardFocus::RingName));
    EXPECT_EQ(around.center, button.center);
    const float margin = KeyboardFocus::RingMargin;
    EXPECT_FLOAT_EQ(around.size.x, (240 + 2 * margin) * 0.5f);
    EXPECT_FLOAT_EQ(around.size.y, (120 + 2 * margin) * 0.5f);
}

TEST_F(KeyboardFocusTest, EachMoveOfTheFocusIsTraced) {
    std::vector<Trace::Fields> events;
    // Keeps only the focus events, as other parts of the engine may trace as well.
    Trace::setSink([&](const Trace::Fields& e) {
        if (e["type"] == "focus")
            events.push_back(e["object"]);
    });
    auto& root = panel("Dialog", {"No", "Yes"});
    frames(1);
    press(Key::Tab);
    // Left from No, the first button, wraps round to Yes.
    press(Key::Left);
    press(Key::Enter);  // a press does not move the focus
    root.destroy();
    frames(1);
    // The sink holds a reference to the local events, so it has to be removed before the test
    // returns.
    Trace::setSink({});
    // Return adds no entry, and destroying the panel adds one with a null object for the focus
    // that was lost.
    EXPECT_EQ(events, (std::vector<Trace::Fields>{"No", "Yes", nullptr}));
}

TEST_F(KeyboardFocusTest, ACopiedPanelsDefaultButtonIsItsOwn) {
    Scene templates;
    auto& original = templates.createObject("Dialog");
    auto& ok = templates.createObject("Ok", &original).addComponent<Button>();
    // Points at the template's own button. A plain copy of this pointer would leave the new panel
    // pressing a button in the other scene.
    original.addComponent<FocusScope>().defaultButtons = {&ok};

    SceneObject& copy = scene().instantiate(original, &canvas);
    EXPECT_EQ(copy.findComponent<FocusScope>()->defaultButton(),
              copy.findChild("Ok")->findComponent<Button>());
}

// A panel's sliders take the focus in their place in the tree, and Left and Right move a focused
// one's value by a tenth of its range (a whole step at least) instead of the focus.
TEST_F(KeyboardFocusTest, SlidersTakeTheFocusAndLeftAndRightMoveThem) {
    // Built by hand because panel() makes only buttons. The tree order is Volume, Share, Ok.
    auto& root = box(scene(), canvas, "Settings", {}, {900, 600});
    root.addComponent<FocusScope>();
    auto& volume = box(scene(), root, "Volume", {0, 100}, {600, 60}).addComponent<Slider>();
    volume.maxValue = 10.0f;
    volume.wholeSteps = true;
    volume.setValue(5.0f);
    auto& share = box(scene(), root, "Share", {0, 0}, {600, 60}).addComponent<Slider>();
    share.setValue(0.5f);
    box(scene(), root, "Ok", {0, -150}, {240, 120}).addComponent<Button>();
    frames(1);

    press(Key::Tab);
    ASSERT_EQ(focus.focusedControl(), &volume);
    EXPECT_EQ(focus.focused(), nullptr) << "a slider is no button";
    EXPECT_TRUE(root.findChild("Volume")->findChild(KeyboardFocus::RingName)) << "ringed";
    press(Key::Right);
    press(Key::Right);
    // A tenth of the range up to 10 is 1, so two presses take 5 to 7, and Left then brings it back
    // to 6.
    EXPECT_EQ(volume.value(), 7.0f);
    press(Key::Left);
    EXPECT_EQ(volume.value(), 6.0f);
    EXPECT_EQ(focus.focusedControl(), &volume) << "the arrows moved the value, not the focus";
    // Down is not taken by a slider, so it moves the focus on and leaves the value alone.
    press(Key::Down);
    ASSERT_EQ(focus.focusedControl(), &share);
    press(Key::Left);
    // Without whole steps the tenth is used as it is, taking 0.5 to 0.4.
    EXPECT_FLOAT_EQ(share.value(), 0.4f);
    press(Key::Tab);
    EXPECT_EQ(focusedName(), "Ok");
    press(Key::Right);
    EXPECT_EQ(focus.focusedControl(), &volume) << "on a button Right moves the focus, wrapping";
    // The Right that brought the focus here was spent on moving it and must not also raise the
    // value.
    EXPECT_EQ(volume.value(), 6.0f);
}

}  // namespace
