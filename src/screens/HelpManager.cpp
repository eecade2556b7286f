// Opening, closing and the scrolling area's visibility of the help panel.
#include "screens/HelpManager.h"

#include "engine/core/SceneObject.h"

namespace brisko {

void HelpManager::Show() {
    if (ScrollView)
        ScrollView->setActive(false);
    // The opening still runs when a close began meanwhile; its end must not show the text again.
    engine::Ref<HelpManager> self = this;
    playOpening([self] {
        if (self && !self->isClosing() && self->ScrollView)
            self->ScrollView->setActive(true);
    });
}

void HelpManager::Hide() {
    if (!beginClosing())
        return;
    if (ScrollView)
        ScrollView->setActive(false);
    if (Text)
        Text->setText("");
    playClosing();
}

void HelpManager::remapRefs(const engine::CloneMap& map) {
    AnimatedPanel::remapRefs(map);
    Text.remap(map);
    ScrollView.remap(map);
}

}  // namespace brisko
