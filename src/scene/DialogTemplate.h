// The template behind "Prefabs/Dialog": the dialog box's panel, its text, its back button and
// its six answer buttons, hidden until a mode shows them.
#pragma once

#include "engine/core/Scene.h"

namespace brisko {

class DialogTemplate {
  public:
    static engine::SceneObject& build(engine::Scene& templates);
};

}  // namespace brisko
