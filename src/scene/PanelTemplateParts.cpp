// The shared parts of the panel templates.
#include "scene/PanelTemplateParts.h"

namespace brisko {

using engine::SceneObject;

// Makes the pieces that the panel templates are put together from. A template first makes the root
// over the whole canvas, hangs the dialog picture under it, then adds the title, labels and
// buttons as children of that picture. Places are measured from the parent's centre with y up,
// which is why the title and the two fixed buttons work out theirs from half the panel's size. The
// object or component made is returned by reference, so that the caller can wire it to its
// manager.
SceneObject& PanelTemplateParts::root(engine::Scene& templates, const char* name) {
    auto& root = templates.createObject(name);
    root.transform.size = {1080.0f, 1920.0f};
    // Clear: the desktop's partial repaints do not yet keep a translucent cover over the whole
    // canvas, so a dimmed table would look different there than in the headless pictures.
    root.addComponent<engine::Image>().color = {0.0f, 0.0f, 0.0f, 0.0f};
    return root;
}

SceneObject& PanelTemplateParts::dialogImage(engine::Scene& templates, SceneObject& root,
                                             engine::Vec2 size, const std::string& sprite) {
    auto& panel = templates.createObject("DialogImage", &root);
    panel.transform.size = size;
    auto& group = panel.addComponent<engine::OpacityGroup>();
    group.alpha = 0.0f;
    // It opens and closes growing and shrinking as one picture.
    group.shrinksAsPicture = true;
    panel.addComponent<engine::Image>().setSprite(sprite);
    return panel;
}

// Makes the text object without words; the caller sets them, and may replace the ink colour and
// style afterwards, as button does for its caption.
engine::TextLabel& PanelTemplateParts::label(engine::Scene& templates, SceneObject& parent,
                                             const char* name, engine::Vec3 at, engine::Vec2 size,
                                             float fontSize) {
    auto& object = templates.createObject(name, &parent);
    object.transform.localPosition = at;
    object.transform.size = size;
    auto& text = object.addComponent<engine::TextLabel>();
    text.fontSize = fontSize;
    text.color = Ink;
    return text;
}

// The label's centre lies 95 units under the panel's top edge. A panel 820 high gives y = 410 - 95
// = 315, and the label, 100 high, leaves 45 units free above it.
engine::TextLabel& PanelTemplateParts::title(engine::Scene& templates, SceneObject& panel,
                                             engine::Vec2 panelSize, std::string_view text) {
    engine::TextLabel& title =
        label(templates, panel, "TitleText", {0.0f, panelSize.y / 2 - 95.0f, 0.0f},
              {600.0f, 100.0f}, 64.0f);
    title.setText(std::string(text));
    return title;
}

engine::Button& PanelTemplateParts::button(engine::Scene& templates, SceneObject& parent,
                                           const char* name, const std::string& sprite,
                                           engine::Vec3 at, engine::Vec2 size,
                                           const std::string& caption) {
    auto& object = templates.createObject(name, &parent);
    object.transform.localPosition = at;
    object.transform.size = size;
    object.addComponent<engine::Image>().setSprite(sprite);
    auto& button = object.addComponent<engine::Button>();
    // Without a caption no label object is made, which is how the back button shows its picture
    // alone. The font follows the height: a button 120 high gets 120 * 0.45 = 54.
    if (!caption.empty()) {
        engine::TextLabel& text =
            label(templates, object, "Text", {0.0f, 4.0f, 0.0f}, size, size.y * 0.45f);
        text.setText(caption);
        text.style = "Outline";
        text.color = {1.0f, 1.0f, 1.0f, 1.0f};
    }
    return button;
}

engine::Button& PanelTemplateParts::okButton(engine::Scene& templates, SceneObject& panel,
                                             engine::Vec2 panelSize) {
    // The button's lower edge stays 50 units above the panel's: for a height of 820, y = -410 + 60
    // + 50 = -300.
    return button(templates, panel, "OkButton", "Images/PanelButton.svg",
                  {0.0f, -panelSize.y / 2 + OkSize.y / 2 + 50.0f, 0.0f}, OkSize, "OK");
}

engine::Button& PanelTemplateParts::backButton(engine::Scene& templates, SceneObject& panel,
                                               engine::Vec2 panelSize) {
    // Keeps 24 units to the top and right edges; in a panel of 860 x 820 the centre comes to (351,
    // 331).
    return button(
        templates, panel, "BackButton", "Images/CloseButton.svg",
        {panelSize.x / 2 - BackSize.x / 2 - 24.0f, panelSize.y / 2 - BackSize.y / 2 - 24.0f, 0.0f},
        BackSize);
}

}  // namespace brisko
