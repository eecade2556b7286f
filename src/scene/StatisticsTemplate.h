// The template behind "Prefabs/Statistics": the player's record in figures and two pictures.
#pragma once

#include "engine/core/Scene.h"

namespace brisko {

class StatisticsTemplate {
  public:
    // In the player's language (engine::Application::systemLanguage).
    static engine::SceneObject& build(engine::Scene& templates);
};

}  // namespace brisko
