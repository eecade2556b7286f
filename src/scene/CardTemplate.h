// The template behind "Prefabs/Card": a card object with its two looks and its rank label.
#pragma once

#include "engine/core/Scene.h"

namespace brisko {

class CardTemplate {
  public:
    static constexpr const char* Path = "Prefabs/Card";
    static engine::SceneObject& build(engine::Scene& templates);
};

}  // namespace brisko
