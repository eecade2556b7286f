// The template behind "Prefabs/SettingDialog": the settings panel with the two volume sliders.
#pragma once

#include "engine/core/Scene.h"

namespace brisko {

class SettingDialogTemplate {
  public:
    static constexpr const char* Path = "Prefabs/SettingDialog";
    static engine::SceneObject& build(engine::Scene& templates);
};

}  // namespace brisko
