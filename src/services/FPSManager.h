// Fixes the frame rate when the scene is made: vertical sync off, 60 frames a second.
#pragma once

#include "engine/core/Component.h"

namespace brisko {

class FPSManager : public engine::Component {
  public:
    void onCreate() override;
};

}  // namespace brisko
