// Base of the scene-unique managers: an initialisation that runs once, on demand.
#pragma once

#include "engine/core/Component.h"

namespace brisko {

class BehaviourWithInit : public engine::Component {
  public:
    // Calls Init() the first time only.
    void InitIfNeeded() {
        if (_isInitialized)
            return;
        Init();
        _isInitialized = true;
    }

  protected:
    virtual void Init() {}

  private:
    bool _isInitialized = false;
};

}  // namespace brisko
