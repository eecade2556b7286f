// Opening the help panel from its button or F1.
#include "screens/HelpButton.h"

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/resources/Resources.h"

namespace brisko {

// Puts a copy of the help prefab under CanvasTransform on a click or F1, both through OnClick,
// which does nothing if the template or the canvas is missing.
engine::Routine HelpButton::onStart() {
    if (Button)
        Button->clicked.addListener(this, &HelpButton::OnClick);
    return {};
}

void HelpButton::onFrame() {
    // The key opens the help once: pressed again over it, it leaves it as it is.
    if (Button && engine::Input::wasKeyPressed(engine::Key::F1) && !isHelpOpen())
        OnClick();
}

void HelpButton::OnClick() {
    const engine::SceneObject* prefab = engine::Resources::loadTemplate("Prefabs/Help");
    if (!prefab || !CanvasTransform)
        return;
    opened_ = &engine::Engine::current().scene().instantiate(*prefab, CanvasTransform.get());
}

bool HelpButton::isHelpOpen() const {
    return opened_ && opened_->isActiveSelf() && !opened_->isMarkedForDestruction();
}

}  // namespace brisko
