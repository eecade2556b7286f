// The dialog template, laid out in the reference canvas (origin at the centre, y up).
#include "scene/DialogTemplate.h"

#include <string>

#include "engine/ui/KeyboardFocus.h"
#include "engine/ui/Widgets.h"
#include "screens/DialogManager.h"

namespace brisko {

namespace {

using engine::SceneObject;
using engine::Vec2;
using engine::Vec3;

constexpr Vec2 PanelSize{920.0f, 1240.0f};
constexpr Vec3 PanelAt{0.0f, 40.0f, 0.0f};
constexpr Vec2 CloseSize{120.0f, 120.0f};
constexpr Vec2 TextSize{820.0f, 640.0f};
constexpr Vec3 TextAt{0.0f, 220.0f, 0.0f};
constexpr Vec2 WideButton{640.0f, 120.0f};
constexpr Vec2 NarrowButton{360.0f, 120.0f};
constexpr float TextFontSize = 46.0f;
constexpr float CaptionFontSize = 48.0f;
constexpr engine::Color Ink{0.23f, 0.16f, 0.10f, 1.0f};
constexpr engine::Color Paper{1.0f, 0.99f, 0.96f, 1.0f};

// The button that goes on with what was asked wears the felt's green.
enum class Look { Yes, Other };

engine::Button& button(engine::Scene& templates, SceneObject& panel, const char* name,
                       const char* caption, Look look, Vec3 at, Vec2 size) {
    auto& object = templates.createObject(name, &panel);
    object.transform.localPosition = at;
    object.transform.size = size;
    object.addComponent<engine::Image>().setSprite(look == Look::Yes ? "Images/DialogButtonYes.svg"
                                                                     : "Images/DialogButton.svg");
    auto& captionObject = templates.createObject(std::string(name) + "Caption", &object);
    // Over the face, above the lip.
    captionObject.transform.localPosition = {0.0f, 4.0f, 0.0f};
    captionObject.transform.size = size;
    auto& label = captionObject.addComponent<engine::TextLabel>();
    label.setText(caption);
    label.fontSize = CaptionFontSize;
    label.color = look == Look::Yes ? Paper : Ink;
    // Shown only by the modes that use it.
    object.setActive(false);
    return object.addComponent<engine::Button>();
}

}  // namespace

engine::SceneObject& DialogTemplate::build(engine::Scene& templates) {
    auto& root = templates.createObject("Dialog");
    root.transform.size = {1080.0f, 1920.0f};
    // Invisible, but it takes every touch that misses the panel: the table waits below.
    auto& shield = root.addComponent<engine::Image>();
    shield.color = {0.0f, 0.0f, 0.0f, 0.0f};

    auto& panel = templates.createObject("DialogImage", &root);
    panel.transform.localPosition = PanelAt;
    panel.transform.size = PanelSize;
    panel.addComponent<engine::Image>().setSprite("Images/Dialog.svg");
    // The opening fades in from nothing, the panel growing as one picture.
    auto& group = panel.addComponent<engine::OpacityGroup>();
    group.alpha = 0.0f;
    group.shrinksAsPicture = true;

    auto& back = templates.createObject("BackButton", &panel);
    back.transform.localPosition = {PanelSize.x / 2 - 76.0f, PanelSize.y / 2 - 80.0f, 0.0f};
    back.transform.size = CloseSize;
    back.addComponent<engine::Image>().setSprite("Images/DialogClose.svg");

    auto& textObject = templates.createObject("DialogText", &panel);
    textObject.transform.localPosition = TextAt;
    textObject.transform.size = TextSize;
    auto& text = textObject.addComponent<engine::TextLabel>();
    text.fontSize = TextFontSize;
    text.color = Ink;

    auto& dialog = root.addComponent<DialogManager>();
    dialog.BackButton = &back.addComponent<engine::Button>();
    dialog.DialogText = &text;
    dialog.DialogImage = &panel;
    dialog.OkButton =
        &button(templates, panel, "OkButton", "OK", Look::Yes, {0.0f, -400.0f, 0.0f}, WideButton);
    dialog.NoButton = &button(templates, panel, "NoButton", "No", Look::Other,
                              {-200.0f, -400.0f, 0.0f}, NarrowButton);
    dialog.YesButton = &button(templates, panel, "YesButton", "Yes", Look::Yes,
                               {200.0f, -400.0f, 0.0f}, NarrowButton);
    // Japanese, as the review text is.
    dialog.ReviewYesButton = &button(templates, panel, "ReviewYesButton", "レビューを書く",
                                     Look::Yes, {0.0f, -190.0f, 0.0f}, WideButton);
    dialog.ReviewLaterButton = &button(templates, panel, "ReviewLaterButton", "あとで", Look::Other,
                                       {0.0f, -330.0f, 0.0f}, WideButton);
    dialog.ReviewNoButton = &button(templates, panel, "ReviewNoButton", "今後は表示しない",
                                    Look::Other, {0.0f, -470.0f, 0.0f}, WideButton);
    // Return answers with the mode's safe button: Ok, No to a question, Later to the review.
    root.addComponent<engine::FocusScope>().defaultButtons = {
        dialog.OkButton.get(), dialog.NoButton.get(), dialog.ReviewLaterButton.get()};
    return root;
}

}  // namespace brisko
