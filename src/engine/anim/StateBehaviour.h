// Behaviour bound to one state of an animator: told when the state is entered and when it is left.
#pragma once

namespace engine {

class Animator;

class StateBehaviour {
  public:
    virtual ~StateBehaviour() = default;
    // When a fade into the state starts.
    virtual void onStateEnter(Animator& /*animator*/) {}
    // When the fade out of the state ends.
    virtual void onStateExit(Animator& /*animator*/) {}
};

}  // namespace engine
