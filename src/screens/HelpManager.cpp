// Opening, closing and the scrolling area's visibility of the help panel.
#include "screens/HelpManager.h"

#include "engine/core/SceneObject.h"
#include "screens/PanelAnimation.h"

namespace brisko {

void HelpManager::onCreate() {
    if (BackButton)
        BackButton->clicked.addListener(this, &HelpManager::OnClickBack);
    if (OkButton)
        OkButton->clicked.addListener(this, &HelpManager::OnClickOk);
    if (DialogImage) {
        DialogImage->transform.localScale = HIDE_SCALE;
        panelRect_ = DialogImage.get();
        panelOpacity_ = DialogImage->findComponent<engine::OpacityGroup>();
    }
    Show();
}

void HelpManager::Show() {
    if (ScrollView)
        ScrollView->setActive(false);
    if (!panelRect_)
        return;
    // The opening still runs when a close began meanwhile; its end must not show the text again.
    engine::Ref<HelpManager> self = this;
    PanelAnimation::play(*panelRect_, panelOpacity_, SHOW_SCALE, 1.0f, ANIMATION_TIME, [self] {
        if (self && !self->isClosing_ && self->ScrollView)
            self->ScrollView->setActive(true);
    });
}

void HelpManager::Hide() {
    if (isClosing_)
        return;
    isClosing_ = true;
    if (ScrollView)
        ScrollView->setActive(false);
    if (Text)
        Text->setText("");
    PanelAnimation::closeAndDestroy(sceneObject(), panelRect_, panelOpacity_, HIDE_SCALE,
                                    ANIMATION_TIME);
}

void HelpManager::remapRefs(const engine::CloneMap& map) {
    BackButton.remap(map);
    OkButton.remap(map);
    DialogImage.remap(map);
    Text.remap(map);
    ScrollView.remap(map);
}

}  // namespace brisko
