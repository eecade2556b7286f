// Opening and closing a panel copy on the dialog canvas.
#include "screens/AnimatedPanel.h"

#include <utility>

#include "screens/PanelAnimation.h"

namespace brisko {

// A derived panel with references of its own overrides this and calls it too, as HelpManager does;
// otherwise these three would be left unmapped.
void AnimatedPanel::remapRefs(const engine::CloneMap& map) {
    BackButton.remap(map);
    OkButton.remap(map);
    DialogImage.remap(map);
}

void AnimatedPanel::onCreate() {
    if (BackButton)
        BackButton->clicked.addListener(this, &AnimatedPanel::OnClickBack);
    if (OkButton)
        OkButton->clicked.addListener(this, &AnimatedPanel::OnClickOk);
    if (DialogImage) {
        DialogImage->transform.localScale = HIDE_SCALE;
        panelOpacity_ = DialogImage->findComponent<engine::OpacityGroup>();
    }
    // Comes last because the opening uses the zero scale and the opacity group set above. The call
    // is virtual, so a derived panel's own opening runs, such as HelpManager's, which hides its
    // scrolling area first.
    Show();
}

void AnimatedPanel::Hide() {
    if (beginClosing())
        playClosing();
}

void AnimatedPanel::playOpening(std::function<void()> onOpen) {
    if (DialogImage)
        PanelAnimation::play(*DialogImage, panelOpacity_, SHOW_SCALE, 1.0f, ANIMATION_TIME,
                             std::move(onOpen));
}

bool AnimatedPanel::beginClosing() {
    if (isClosing_)
        return false;
    // Nothing sets this back: a panel closes once, and its opening callback can check it through
    // isClosing().
    isClosing_ = true;
    return true;
}

void AnimatedPanel::playClosing() {
    PanelAnimation::closeAndDestroy(sceneObject(), DialogImage, panelOpacity_, HIDE_SCALE,
                                    ANIMATION_TIME);
}

}  // namespace brisko
