// The opponent's scene objects: "model", with her animator and her picture.
#pragma once

#include "engine/core/Scene.h"
#include "engine/core/Vec.h"

namespace brisko {

class CharacterTemplate {
  public:
    static constexpr const char* ModelName = "model";
    static constexpr const char* ControllerPath = "Animations/Character.json";
    // Her frame in canvas units: the poses place her parts in it.
    static constexpr engine::Vec2 FrameSize{540.0f, 600.0f};

    // Builds "model" under `parent` (a layer's object: she is drawn where it is drawn, in
    // its child order) at her place in the layout, with an Animator playing her controller
    // and, after it, the CharacterPortrait that draws its states, and an OpponentPlacement that
    // moves her beside the table in a wide window. Returns "model", where the
    // components that drive her go.
    static engine::SceneObject& build(engine::Scene& scene, engine::SceneObject& parent);
};

}  // namespace brisko
