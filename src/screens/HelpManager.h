// The help panel, on the root of each copy of "Prefabs/Help": the rules as a scrolling text.
#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/Widgets.h"
#include "screens/AnimatedPanel.h"

namespace brisko {

// Opens itself when it is created and destroys its copy when it has closed. The scrolling area
// is shown only while the panel is fully open: hidden while it grows and from the moment it
// starts to close, and the text is emptied then.
class HelpManager : public engine::Cloneable<HelpManager, AnimatedPanel> {
  public:
    // Set by the template, with the buttons and the picture.
    engine::Ref<engine::TextLabel> Text;
    engine::Ref<engine::SceneObject> ScrollView;

    void Show() override;
    void Hide() override;

    void remapRefs(const engine::CloneMap& map) override;
};

}  // namespace brisko
