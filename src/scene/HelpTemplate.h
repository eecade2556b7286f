// The template behind "Prefabs/Help": the help panel with the rules in a scrolling area.
#pragma once

#include "engine/core/Scene.h"

namespace brisko {

class HelpTemplate {
  public:
    static constexpr const char* Path = "Prefabs/Help";
    // The rules are in the player's language (engine::Application::systemLanguage).
    static engine::SceneObject& build(engine::Scene& templates);
};

}  // namespace brisko
