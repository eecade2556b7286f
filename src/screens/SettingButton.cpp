// Opening the settings panel from its button.
#include "screens/SettingButton.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/resources/Resources.h"

namespace brisko {

engine::Routine SettingButton::onStart() {
    // The button is looked up here, before the listener is added, so nothing has to be set for it
    // in the scene.
    Button = sceneObject().findComponent<engine::Button>();
    if (Button)
        Button->clicked.addListener(this, &SettingButton::OnClick);
    return {};
}

void SettingButton::OnClick() {
    const engine::SceneObject* prefab = engine::Resources::loadTemplate("Prefabs/SettingDialog");
    // Without the template or the canvas a press does nothing. The new panel needs no further
    // call, since SettingDialogManager::onCreate shows it.
    if (!prefab || !CanvasTransform)
        return;
    engine::Engine::current().scene().instantiate(*prefab, CanvasTransform.get());
}

}  // namespace brisko
