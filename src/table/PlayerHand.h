// The player's draw pile.
#pragma once

#include "table/Hand.h"

namespace brisko {

class PlayerHand : public Hand {
  public:
    const std::vector<engine::Ref<Stage>>& Stages() const override;
};

}  // namespace brisko
