// Slider values, text-change hooks, the controls' on/off switches and events across copies.
#include <string>
#include <vector>

#include "engine/ui/Widgets.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

using WidgetsTest = testing_support::EngineFixture;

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
        auto& slider = scene().createObject("slider").AddComponent<Slider>();
        slider.minValue = c.min;
        slider.maxValue = c.max;
        slider.wholeNumbers = c.whole;
        slider.setValue(c.start);
        std::vector<float> heard;
        slider.onValueChanged.addListener([&](float v) { heard.push_back(v); });
        slider.setValue(c.set);
        EXPECT_FLOAT_EQ(slider.value(), c.value) << "set " << c.set;
        EXPECT_EQ(heard, c.fired ? std::vector<float>{c.value} : std::vector<float>{})
            << "set " << c.set;
    }
}

TEST_F(WidgetsTest, TextChangesReachTheHookOnlyWhenTheTextDiffers) {
    auto& label = scene().createObject("label").AddComponent<TextLabel>();
    std::vector<std::string> seen;
    label.onTextChanged = [&](const std::string& text) { seen.push_back(text); };
    label.setText("こんにちは");
    label.setText("こんにちは");
    label.setText("");
    EXPECT_EQ(seen, (std::vector<std::string>{"こんにちは", ""}));
    label.onTextChanged = nullptr;
    label.setText("quiet");  // no hook: nothing to call
    EXPECT_EQ(label.text(), "quiet");
}

TEST_F(WidgetsTest, AControlIsSwitchedOffByItselfOrByAnyGroupAbove) {
    auto& outer = scene().createObject("outer");
    auto& group = outer.AddComponent<CanvasGroup>();
    auto& middle = scene().createObject("middle", &outer);
    auto& button = scene().createObject("button", &middle).AddComponent<Button>();
    int clicks = 0;
    button.onClick.addListener([&] { ++clicks; });
    auto& sliderObject = scene().createObject("slider", &middle);
    sliderObject.transform.size = {100, 10};
    auto& slider = sliderObject.AddComponent<Slider>();
    PointerEventData data;
    data.position = {50, 0};  // the right end

    button.OnPointerClick(data);
    group.interactable = false;
    EXPECT_FALSE(button.isInteractable());
    button.OnPointerClick(data);
    slider.OnPointerDown(data);
    EXPECT_EQ(slider.value(), 0);
    group.interactable = true;
    button.interactable = false;
    button.OnPointerClick(data);
    EXPECT_EQ(clicks, 1);
    slider.OnDrag(data);
    EXPECT_EQ(slider.value(), 1) << "switching the button off leaves the slider on";
}

class Dialog : public Cloneable<Dialog> {
  public:
    int closed = 0;
    void close() { ++closed; }
};

TEST_F(WidgetsTest, ACopiedTemplateKeepsItsBoundListenersAimedAtTheCopy) {
    Scene templates;
    auto& dialogObject = templates.createObject("Dialog");
    auto& dialog = dialogObject.AddComponent<Dialog>();
    auto& label = templates.createObject("Message", &dialogObject).AddComponent<TextLabel>();
    label.setText("Retry?");
    label.onTextChanged = [](const std::string&) { ADD_FAILURE() << "the template's hook ran"; };
    auto& close = templates.createObject("Close", &dialogObject).AddComponent<Button>();
    close.onClick.addListener(&dialog, &Dialog::close);
    int plain = 0;
    close.onClick.addListener([&] { ++plain; });
    auto& outsider = scene().createObject("outsider").AddComponent<Dialog>();
    close.onClick.addListener(&outsider, &Dialog::close);

    GameObject& copy = scene().instantiate(dialogObject, nullptr);
    copy.findChild("Close")->GetComponent<Button>()->onClick.invoke();
    EXPECT_EQ(copy.GetComponent<Dialog>()->closed, 1);
    EXPECT_EQ(dialog.closed, 0);
    EXPECT_EQ(outsider.closed, 1) << "a target outside the template stays as it was";
    EXPECT_EQ(plain, 0) << "plain listeners belong to the template only";
    auto* copiedLabel = copy.findChild("Message")->GetComponent<TextLabel>();
    EXPECT_EQ(copiedLabel->text(), "Retry?");
    copiedLabel->setText("Quit?");
}

TEST_F(WidgetsTest, AnEventCallsBoundListenersThenPlainOnesAndSkipsDestroyedTargets) {
    auto& button = scene().createObject("button").AddComponent<Button>();
    auto& gone = scene().createObject("gone").AddComponent<Dialog>();
    auto& kept = scene().createObject("kept").AddComponent<Dialog>();
    std::vector<std::string> order;
    button.onClick.addListener([&] {
        order.push_back("plain");
        button.onClick.addListener([&] { order.push_back("added while running"); });
    });
    button.onClick.addListener(&gone, &Dialog::close);
    button.onClick.addListener(&kept, &Dialog::close);
    button.onClick.addListener([&] { order.push_back("kept:" + std::to_string(kept.closed)); });
    gone.gameObject().Destroy();
    frames(1);

    button.onClick.invoke();
    EXPECT_EQ(order, (std::vector<std::string>{"plain", "kept:1"}));
    button.onClick.removeAllListeners();
    button.onClick.invoke();
    EXPECT_EQ(kept.closed, 2) << "bound listeners outlive removeAllListeners";
    EXPECT_EQ(order.size(), 2u);
}

}  // namespace
