// Bound to her Sleep state: the sleeping breath starts as she falls asleep and stops as she
// leaves the state, unless another line has replaced it.
#pragma once

#include "engine/anim/StateBehaviour.h"
#include "engine/core/Ref.h"

namespace brisko {

class VoiceManager;

class SleepStateBehaviour : public engine::StateBehaviour {
  public:
    void onStateEnter(engine::Animator& animator) override;
    void onStateExit(engine::Animator& animator) override;

  private:
    // Found on the animator's object when the state is entered, kept for the exit.
    engine::Ref<brisko::VoiceManager> VoiceManager;
};

}  // namespace brisko
