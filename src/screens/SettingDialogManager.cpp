// Opening and closing the settings panel.
#include "screens/SettingDialogManager.h"

#include "engine/core/SceneObject.h"
#include "screens/PanelAnimation.h"

namespace brisko {

void SettingDialogManager::onCreate() {
    if (BackButton)
        BackButton->clicked.addListener(this, &SettingDialogManager::OnClickBack);
    if (OkButton)
        OkButton->clicked.addListener(this, &SettingDialogManager::OnClickOk);
    if (DialogImage) {
        // The animation starts from the current scale, so the picture must be shrunk before Show()
        // or it would appear at full size at once.
        DialogImage->transform.localScale = HIDE_SCALE;
        panelRect_ = DialogImage.get();
        panelOpacity_ = DialogImage->findComponent<engine::OpacityGroup>();
    }
    Show();
}

void SettingDialogManager::Show() {
    if (panelRect_)
        PanelAnimation::play(*panelRect_, panelOpacity_, SHOW_SCALE, 1.0f, ANIMATION_TIME, {});
}

void SettingDialogManager::Hide() {
    if (isClosing_)
        return;
    // Set before the animation starts, so a second press during the 0.2 seconds of closing returns
    // above.
    isClosing_ = true;
    PanelAnimation::closeAndDestroy(sceneObject(), panelRect_, panelOpacity_, HIDE_SCALE,
                                    ANIMATION_TIME);
}

// The template's references are turned to the copy's own objects. panelRect_ and panelOpacity_ are
// left out because onCreate derives them from DialogImage.
void SettingDialogManager::remapRefs(const engine::CloneMap& map) {
    BackButton.remap(map);
    OkButton.remap(map);
    DialogImage.remap(map);
}

}  // namespace brisko
