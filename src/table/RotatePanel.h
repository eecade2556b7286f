// A marker panel's look: a large and a small image turning for ever in opposite senses.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Vec.h"

namespace brisko {

class PlayTable;

class RotatePanel : public engine::Component {
  public:
    static constexpr engine::Vec3 BigClockwiseEndValue{0.0f, 0.0f, 360.0f};
    static constexpr engine::Vec3 SmallCounterclockwiseEndValue{0.0f, 0.0f, -360.0f};
    static constexpr float BigClockwiseDuration = 1.1f;
    static constexpr float SmallCounterclockwiseDuration = 0.9f;
    static constexpr int Endless = -1;

    // Set by the scene.
    engine::Ref<PlayTable> GameManager;
    engine::Ref<engine::SceneObject> LargeImageRect;
    engine::Ref<engine::SceneObject> SmallImageRect;

    engine::Routine onStart() override;
};

}  // namespace brisko
