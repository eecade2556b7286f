// The help button of the main screen: each press opens a fresh help panel.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Widgets.h"

namespace brisko {

class HelpButton : public engine::Component {
  public:
    // Set by the scene; without a button this component stays inert.
    engine::Ref<engine::Button> Button;
    // The dialog canvas, where the back key looks for open panels.
    engine::Ref<engine::SceneObject> CanvasTransform;

    engine::Routine onStart() override;
    // F1 opens the help as a press of the button does, unless the help it opened is still up.
    void onFrame() override;
    // Copies "Prefabs/Help" under CanvasTransform, keeping its local layout; it opens itself.
    void OnClick();

  private:
    bool isHelpOpen() const;

    engine::Ref<engine::SceneObject> opened_;  // the last help panel opened
};

}  // namespace brisko
