// The settings template: title, close button, a labelled slider for each volume, OK.
#include "scene/SettingDialogTemplate.h"

#include <string>

#include "character/VolumeSliderBGMManager.h"
#include "character/VolumeSliderVoiceManager.h"
#include "engine/core/Application.h"
#include "engine/ui/KeyboardFocus.h"
#include "scene/PanelTemplateParts.h"
#include "screens/SettingDialogManager.h"

namespace brisko {
namespace {

// Builds the settings panel as a template: root, picture, title, two volume sliders and the
// closing buttons. Both sliders come from one function template and differ in their manager class,
// name and height on the panel. A moved slider reports to its own manager, while the dialog's
// manager on the root is given the buttons and the picture. Its references can be filled only once
// those parts exist.
constexpr engine::Vec2 kPanelSize{860.0f, 820.0f};
constexpr engine::Vec2 kTrackSize{640.0f, 60.0f};
constexpr engine::Vec2 kHandleSize{76.0f, 76.0f};

// A slider of the steps 0 to 10, its label above it, bound to its manager as the volume
// sliders expect.
template <class Manager>
void volumeSlider(engine::Scene& templates, engine::SceneObject& panel, const char* name, float y) {
    auto& object = templates.createObject(name, &panel);
    object.transform.localPosition = {0.0f, y, 0.0f};
    object.transform.size = kTrackSize;
    object.addComponent<engine::Image>().setSprite("Images/SliderTrack.svg");
    auto& slider = object.addComponent<engine::Slider>();
    slider.minValue = 0.0f;
    slider.maxValue = 10.0f;
    // With the range from 0 to 10 this leaves eleven possible values.
    slider.wholeSteps = true;

    auto& handle = templates.createObject("Handle", &object);
    // The left end of the track, x = -320, which is the place of the lowest value.
    handle.transform.localPosition = {-kTrackSize.x / 2, 0.0f, 0.0f};
    handle.transform.size = kHandleSize;
    handle.addComponent<engine::Image>().setSprite("Images/SliderHandle.svg");
    slider.handle = &handle;

    // The label spans y = 45 to 115 over the track's centre. The handle reaches up to 38, so it
    // passes under the text without touching it.
    engine::TextLabel& text = PanelTemplateParts::label(
        templates, object, "VolumeText", {0.0f, 80.0f, 0.0f}, {kTrackSize.x, 70.0f}, 48.0f);
    text.align = engine::TextAlign::Left;
    auto& manager = object.addComponent<Manager>();
    manager.VolumeText = &text;
    // The listener is bound through the base class, so any Manager used here must derive from
    // VolumeSliderManager.
    slider.valueChanged.addListener<VolumeSliderManager>(&manager,
                                                         &VolumeSliderManager::OnValueChanged);
}

}  // namespace

engine::SceneObject& SettingDialogTemplate::build(engine::Scene& templates) {
    auto& root = PanelTemplateParts::root(templates, "SettingDialog");
    auto& panel =
        PanelTemplateParts::dialogImage(templates, root, kPanelSize, "Images/SettingPanel.svg");
    // Only the exact code "ja" picks the Japanese title; every other value gets the English one.
    const bool japanese = engine::Application::systemLanguage() == "ja";
    PanelTemplateParts::title(templates, panel, kPanelSize, japanese ? "設定" : "Settings");
    volumeSlider<VolumeSliderBGMManager>(templates, panel, "BGMSlider", 130.0f);
    // 210 units below the first slider: this one's label ends at y = 35, and the upper handle
    // reaches down to 92.
    volumeSlider<VolumeSliderVoiceManager>(templates, panel, "VoiceSlider", -80.0f);

    auto& manager = root.addComponent<SettingDialogManager>();
    manager.BackButton = &PanelTemplateParts::backButton(templates, panel, kPanelSize);
    manager.OkButton = &PanelTemplateParts::okButton(templates, panel, kPanelSize);
    manager.DialogImage = &panel;
    auto& focus = root.addComponent<engine::FocusScope>();
    // Reads the OK button back from the manager, so it must be assigned before this line.
    focus.defaultButtons = {manager.OkButton.get()};
    return root;
}

}  // namespace brisko
