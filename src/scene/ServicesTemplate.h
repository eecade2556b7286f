// The services of the scene: the launch-time services, the frame rate, the four ad providers
// leading on to the new game, and the banner.
#pragma once

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Ref.h"

namespace brisko {

class AdsBase;
class GameManager;

class ServicesTemplate {
  public:
    // Builds them into `engine`'s scene before launch and gives the providers, in the order the
    // new-game button takes them.
    static std::vector<engine::Ref<AdsBase>> build(engine::Engine& engine,
                                                   GameManager& gameManager);
};

}  // namespace brisko
