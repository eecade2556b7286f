// Slider values, text-change hooks, the controls' on/off switches and events across copies.
#include <string>
#include <vector>

#include "engine/ui/Widgets.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

using WidgetsTest = testing_support::EngineFixture;

// Drives sliders, labels, buttons and dialogs as components of scene objects and compares what
// they announce with the values read back from them. Listeners and hooks write into locals
// captured by reference, so those locals have to outlive the calls that fire them. The later tests
// copy an object tree with instantiate() or destroy a listener's target, then look at which object
// a listener or handle acts on afterwards. The range, size, pivot and handle of a slider are set
// before the value or pointer event that depends on them.
TEST_F(WidgetsTest, SliderValuesAreClampedAndRoundedAndAnnouncedOnlyOnChange) {
    struct Case {
        float min, max;
        bool whole;
        float start, set, value;
        bool fired;
    };
    const Case cases[] = {
        {0, 10, false, 0, 4.25f, 4.25f, true},  // inside the range
        {0, 10, false, 4, 4, 4, false},         // the value it has
        {0, 10, false, 0, -3, 0, false},        // clamped onto the value it has
        {0, 10, false, 5, 12, 10, true},        // clamped to the top
        {0, 10, true, 0, 4.6f, 5, true},        // rounded
        {0, 10, true, 5, 5.4f, 5, false},       // rounded onto the value it has
        {0, 10, true, 10, 99, 10, false},       // clamped onto the value it has
        {-2, 2, true, 0, -1.5f, -2, true},      // halves round away from zero
    };
    for (const auto& c : cases) {
        auto& slider = scene().createObject("slider").addComponent<Slider>();
        // The range goes in before the start value because setValue clamps against it: a start of
        // 5 needs a maximum that already reaches 5.
        slider.minValue = c.min;
        slider.maxValue = c.max;
        slider.wholeSteps = c.whole;
        slider.setValue(c.start);
        std::vector<float> heard;
        // Added after the start value is set, so that reaching the start is not recorded as an
        // announcement.
        slider.valueChanged.addListener([&](float v) { heard.push_back(v); });
        slider.setValue(c.set);
        EXPECT_FLOAT_EQ(slider.value(), c.value) << "set " << c.set;
        // Comparing the whole list also catches a second announcement and the raw value: setting
        // 12 in the range 0 to 10 must give exactly {10}.
        EXPECT_EQ(heard, c.fired ? std::vector<float>{c.value} : std::vector<float>{})
            << "set " << c.set;
    }
}

TEST_F(WidgetsTest, TextChangesReachTheHookOnlyWhenTheTextDiffers) {
    auto& label = scene().createObject("label").addComponent<TextLabel>();
    std::vector<std::string> seen;
    label.onTextChanged = [&](const std::string& text) { seen.push_back(text); };
    label.setText("こんにちは");
    label.setText("こんにちは");
    // An empty text is a change like any other and must reach the hook.
    label.setText("");
    EXPECT_EQ(seen, (std::vector<std::string>{"こんにちは", ""}));
    label.onTextChanged = nullptr;
    label.setText("quiet");  // no hook: nothing to call
    EXPECT_EQ(label.text(), "quiet");
}

TEST_F(WidgetsTest, AControlIsSwitchedOffByItselfOrByAnyGroupAbove) {
    auto& outer = scene().createObject("outer");
    // The group sits two levels above the controls, and "middle" has none, so the search for a
    // group must go on past the direct parent.
    auto& group = outer.addComponent<OpacityGroup>();
    auto& middle = scene().createObject("middle", &outer);
    auto& button = scene().createObject("button", &middle).addComponent<Button>();
    int clicks = 0;
    button.clicked.addListener([&] { ++clicks; });
    auto& sliderObject = scene().createObject("slider", &middle);
    // A width of 100 about a centred pivot puts the right end at x = 50, where the pointer is; a
    // press that got through would set the value to 1.
    sliderObject.transform.size = {100, 10};
    auto& slider = sliderObject.addComponent<Slider>();
    PointerGesture data;
    data.position = {50, 0};  // the right end

    // Everything is still on here, so this is the click that the final count of 1 stands for.
    button.onPointerClick(data);
    group.inputEnabled = false;
    EXPECT_FALSE(button.isInputEnabled());
    button.onPointerClick(data);
    slider.onPointerDown(data);
    // Still the starting value: the group's switch stopped the press before it could move the
    // slider to 1.
    EXPECT_EQ(slider.value(), 0);
    group.inputEnabled = true;
    // The switches trade places: the group is on again and the button is off by its own flag,
    // which must not affect its sibling, the slider.
    button.inputEnabled = false;
    button.onPointerClick(data);
    EXPECT_EQ(clicks, 1);
    slider.onDrag(data);
    EXPECT_EQ(slider.value(), 1) << "switching the button off leaves the slider on";
}

// A bound listener's target that counts its calls, so a test can tell from the count whether the
// original, the copy or an outsider was called.
class Dialog : public Cloneable<Dialog> {
  public:
    int closed = 0;
    void close() { ++closed; }
};

TEST_F(WidgetsTest, ACopiedTemplateKeepsItsBoundListenersAimedAtTheCopy) {
    Scene templates;
    auto& dialogObject = templates.createObject("Dialog");
    auto& dialog = dialogObject.addComponent<Dialog>();
    auto& label = templates.createObject("Message", &dialogObject).addComponent<TextLabel>();
    // Set before the hook goes in, since the hook fails the test whenever it runs.
    label.setText("Retry?");
    label.onTextChanged = [](const std::string&) { ADD_FAILURE() << "the template's hook ran"; };
    auto& close = templates.createObject("Close", &dialogObject).addComponent<Button>();
    // The target lies inside the copied tree, so in the copy this listener must point to the
    // copied dialog.
    close.clicked.addListener(&dialog, &Dialog::close);
    int plain = 0;
    close.clicked.addListener([&] { ++plain; });
    auto& outsider = scene().createObject("outsider").addComponent<Dialog>();
    // This target lives in another scene, outside the copied tree, so it has no counterpart to be
    // redirected to.
    close.clicked.addListener(&outsider, &Dialog::close);

    SceneObject& copy = scene().instantiate(dialogObject, nullptr);
    copy.findChild("Close")->findComponent<Button>()->clicked.invoke();
    EXPECT_EQ(copy.findComponent<Dialog>()->closed, 1);
    EXPECT_EQ(dialog.closed, 0);
    EXPECT_EQ(outsider.closed, 1) << "a target outside the template stays as it was";
    EXPECT_EQ(plain, 0) << "plain listeners belong to the template only";
    auto* copiedLabel = copy.findChild("Message")->findComponent<TextLabel>();
    EXPECT_EQ(copiedLabel->text(), "Retry?");
    // The text differs from "Retry?", so this would run the template's failing hook if copying had
    // carried it over.
    copiedLabel->setText("Quit?");
}

TEST_F(WidgetsTest, AnEventCallsBoundListenersThenPlainOnesAndSkipsDestroyedTargets) {
    auto& button = scene().createObject("button").addComponent<Button>();
    auto& gone = scene().createObject("gone").addComponent<Dialog>();
    auto& kept = scene().createObject("kept").addComponent<Dialog>();
    std::vector<std::string> order;
    button.clicked.addListener([&] {
        order.push_back("plain");
        // A listener added during invoke() must wait for the next one: the first invoke leaves two
        // entries in the order, without this one.
        button.clicked.addListener([&] { order.push_back("added while running"); });
    });
    button.clicked.addListener(&gone, &Dialog::close);
    button.clicked.addListener(&kept, &Dialog::close);
    // Records the count at the moment it runs; "kept:1" shows that the bound call on the kept
    // dialog came first.
    button.clicked.addListener([&] { order.push_back("kept:" + std::to_string(kept.closed)); });
    // From here on the reference to the destroyed dialog must not be used; the event has to notice
    // by itself that its target is gone.
    gone.sceneObject().destroy();
    frames(1);

    button.clicked.invoke();
    EXPECT_EQ(order, (std::vector<std::string>{"plain", "kept:1"}));
    // Also drops the listener added during the first invoke, so the second one raises the dialog's
    // count to 2 and leaves the order at two entries.
    button.clicked.removeAllListeners();
    button.clicked.invoke();
    EXPECT_EQ(kept.closed, 2) << "bound listeners outlive removeAllListeners";
    EXPECT_EQ(order.size(), 2u);
}

// A handle shows the value along the slider's width, whatever the slider's pivot; a copy's
// handle is the copy's own.
TEST_F(WidgetsTest, ASlidersHandleLiesWhereItsValueDoes) {
    auto& object = scene().createObject("slider");
    object.transform.size = {600, 60};
    object.transform.pivot = {0.0f, 0.5f};
    auto& slider = object.addComponent<Slider>();
    slider.minValue = 0;
    slider.maxValue = 10;
    auto& handle = scene().createObject("handle", &object);
    slider.handle = &handle;
    // The handle's x is measured from the pivot: 2.5 of 10 is a quarter, and a quarter of 600 from
    // the left edge is 150.
    slider.setValue(2.5f);
    EXPECT_FLOAT_EQ(handle.transform.localPosition.x, 150.0f) << "a quarter from the left edge";
    object.transform.pivot = {0.5f, 0.5f};
    // Placed anew with the pivot in the middle: (1 - 0.5) * 600 = 300.
    slider.setValue(10);
    EXPECT_FLOAT_EQ(handle.transform.localPosition.x, 300.0f) << "the right edge";

    engine.launch();
    SceneObject& copy = scene().instantiate(object, nullptr);
    auto* copied = copy.findComponent<Slider>();
    // Gives (0 - 0.5) * 600 = -300 on the copy's handle. Had the copy kept the pointer to the
    // original's handle, that one would have moved instead.
    copied->setValue(0);
    EXPECT_FLOAT_EQ(copy.findChild("handle")->transform.localPosition.x, -300.0f);
    EXPECT_FLOAT_EQ(handle.transform.localPosition.x, 300.0f) << "the original's stays";
}

}  // namespace
