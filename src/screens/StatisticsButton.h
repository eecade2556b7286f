// The statistics button of the main screen, and its key.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Widgets.h"

namespace brisko {

class StatisticsButton : public engine::Component {
  public:
    static constexpr const char* TemplatePath = "Prefabs/Statistics";

    // Set by the scene; without a button this component stays inert.
    engine::Ref<engine::Button> Button;
    // The dialog canvas, where the panel opens and the back key looks for open panels.
    engine::Ref<engine::SceneObject> CanvasTransform;

    engine::Routine onStart() override;
    // F2 opens the panel as a press of the button does.
    void onFrame() override;
    // Opens a copy of the panel, unless one is open already.
    void open();
};

}  // namespace brisko
