// The settings button of the main screen: each press opens a fresh settings panel.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Widgets.h"

namespace brisko {

class SettingButton : public engine::Component {
  public:
    // The dialog canvas, where the back key looks for open panels; set by the scene.
    engine::Ref<engine::SceneObject> CanvasTransform;

    // Takes the button on its own object; without one this component stays inert.
    engine::Routine onStart() override;
    // Copies "Prefabs/SettingDialog" under CanvasTransform, keeping its local layout.
    void OnClick();

  private:
    engine::Ref<engine::Button> Button;
};

}  // namespace brisko
