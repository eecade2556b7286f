// The help template: title, close button, the text in its scrolling view, OK.
#include "scene/HelpTemplate.h"

#include <algorithm>
#include <string>

#include "engine/core/Application.h"
#include "engine/ui/KeyboardFocus.h"
#include "scene/HelpText.h"
#include "scene/PanelTemplateParts.h"
#include "screens/HelpManager.h"

namespace brisko {
namespace {

constexpr engine::Vec2 kPanelSize{940.0f, 1560.0f};
constexpr engine::Vec2 kViewSize{820.0f, 1120.0f};
constexpr float kFontSize = 40.0f;
// The distance between lines of the text font, as a share of its size (VL Gothic's line skip,
// measured in the drawn help panel).
constexpr float kLineHeight = 0.99f;

float heightOf(const std::string& text) {
    const auto lines = static_cast<float>(std::count(text.begin(), text.end(), '\n') + 1);
    return lines * kFontSize * kLineHeight + kFontSize;
}

}  // namespace

engine::SceneObject& HelpTemplate::build(engine::Scene& templates) {
    const std::string language = engine::Application::systemLanguage();
    auto& root = PanelTemplateParts::root(templates, "Help");
    auto& panel =
        PanelTemplateParts::dialogImage(templates, root, kPanelSize, "Images/HelpPanel.svg");
    PanelTemplateParts::title(templates, panel, kPanelSize, HelpText::title(language));

    auto& view = templates.createObject("ScrollView", &panel);
    view.transform.localPosition = {0.0f, 10.0f, 0.0f};
    view.transform.size = kViewSize;
    // The view takes the wheel and drags wherever the pointer is over it.
    view.addComponent<engine::Image>().color = {1.0f, 1.0f, 1.0f, 0.0f};
    view.addComponent<engine::ScrollArea>().arrowKeys = true;
    const std::string rules(HelpText::rules(language));
    engine::TextLabel& text = PanelTemplateParts::label(
        templates, view, "Text", {}, {kViewSize.x - 40.0f, heightOf(rules)}, kFontSize);
    text.align = engine::TextAlign::Left;
    text.setText(rules);

    auto& manager = root.addComponent<HelpManager>();
    manager.BackButton = &PanelTemplateParts::backButton(templates, panel, kPanelSize);
    manager.OkButton = &PanelTemplateParts::okButton(templates, panel, kPanelSize);
    manager.DialogImage = &panel;
    auto& focus = root.addComponent<engine::FocusScope>();
    focus.defaultButtons = {manager.OkButton.get()};
    focus.scrollsWithUpDown = true;
    manager.Text = &text;
    manager.ScrollView = &view;
    return root;
}

}  // namespace brisko
