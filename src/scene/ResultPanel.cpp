/*
 * Builds the panel that reports a match's outcome and connects its button to the start of the next
 * match. The canvas carries the layer and the ResultManager, the image hangs below it, and the
 * texts and the button are children of the image, so they move with it. The manager receives
 * pointers to these parts, and the GameManager receives the manager. A press travels from the
 * Button to the AdsButton, and from its OnClicked event to GameManager::HideResult.
 */
#include "scene/ResultPanel.h"

#include "engine/ui/Widgets.h"
#include "screens/AdsButton.h"
#include "screens/ResultManager.h"
#include "table/GameManager.h"

namespace brisko {

namespace {

// Centred horizontally in the parent; only the height `y`, measured from the parent's centre,
// differs between the parts.
engine::SceneObject& child(engine::Scene& scene, const char* name, engine::SceneObject& parent,
                           engine::Vec2 size, float y) {
    auto& object = scene.createObject(name, &parent);
    object.transform.size = size;
    object.transform.localPosition = {0.0f, y, 0.0f};
    return object;
}

// Adds the text to an object that already has its size and place, so it sets only font size and
// style.
engine::TextLabel& label(engine::SceneObject& object, float fontSize, const char* style) {
    auto& text = object.addComponent<engine::TextLabel>();
    text.fontSize = fontSize;
    text.style = style;
    return text;
}

}  // namespace

ResultManager& ResultPanel::build(engine::Scene& scene, GameManager& gameManager) {
    auto& canvas = scene.createObject(CanvasName);
    canvas.transform.size = {1080.0f, 1920.0f};
    auto& layer = canvas.addComponent<engine::Layer>();
    layer.drawOrder = DrawOrder;
    // Off from the start, so the panel is not drawn before a result is shown; the manager holds
    // this layer as ResultCanvas.
    layer.enabled = false;

    // The image takes the pointer, so that nothing under the panel is touched through it.
    auto& image = child(scene, "ResultImage", canvas, ImageSize, ResultManager::HIDE_POSITION.y);
    image.addComponent<engine::Image>().setSprite("Images/ResultPanel.svg");

    auto& manager = canvas.addComponent<ResultManager>();
    manager.ResultCanvas = &layer;
    manager.ResultImage = &image;
    manager.WinFont = "WinFont";
    manager.LoseFont = "LoseFont";
    manager.DrawFont = "DrawFont";
    // The outcome and the button both start at their places for a result without a message line.
    // The constants belong to ResultManager, so the layout built here agrees with the one it uses.
    const float withoutMessage = ResultManager::WinLoseTextWithoutMessageTextPosY;
    // "WinFont" is only the starting style; the manager holds the names for all three outcomes.
    manager.WinLoseText = &label(
        child(scene, "WinLoseText", image, {700.0f, 150.0f}, withoutMessage), 120.0f, "WinFont");
    manager.MessageText =
        &label(child(scene, "MessageText", image, {700.0f, 70.0f}, 0.0f), 50.0f, "Outline");

    // The picture, the Button and the AdsButton share this one object, and the caption is its
    // child, so moving the object moves the whole control.
    auto& buttonObject = child(scene, "TryAgainButton", image, ButtonSize,
                               ResultManager::TryAgainButtonWithoutMessageTextPosY);
    buttonObject.addComponent<engine::Image>().setSprite("Images/TryAgainButton.svg");
    auto& button = buttonObject.addComponent<engine::Button>();
    manager.TryAgainButton = &button;
    auto& adsButton = buttonObject.addComponent<AdsButton>();
    auto& caption =
        label(child(scene, "TryAgainText", buttonObject, ButtonSize, 0.0f), 46.0f, "Outline");
    caption.color = {1.0f, 0.98f, 0.92f, 1.0f};
    caption.setText(AdsButton::kNewGameCaption);
    adsButton.Text = &caption;
    manager.AdsButton = &adsButton;

    // The press goes to the AdsButton first and not straight to the match. Binding HideResult to
    // `clicked` as well would bypass the advert decision.
    button.clicked.addListener(&adsButton, &AdsButton::OnClickButton);
    adsButton.OnClicked.addListener(&gameManager, &GameManager::HideResult);
    gameManager.ResultManager = &manager;
    return manager;
}

}  // namespace brisko
