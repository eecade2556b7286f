// A running engine with its tween module and one object to move, for the tween tests.
#pragma once

#include "engine/core/Time.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"
#include "support/EngineFixture.h"

namespace tween_testing {

class TweenFixture : public testing_support::EngineFixture {
  protected:
    engine::TweenManager& tweens = engine.module<engine::TweenManager>();
    engine::SceneObject& card = scene().createObject("card");
};

// A float the tests tween through a getter and a setter, counting the writes.
struct Probe {
    float value = 0.0f;
    int writes = 0;
    engine::Tween to(float end, float duration) {
        return engine::Tweens::to([this] { return value; },
                                  [this](float v) {
                                      value = v;
                                      ++writes;
                                  },
                                  end, duration);
    }
};

}  // namespace tween_testing
