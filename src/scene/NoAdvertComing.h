// The new-game button's advert decision until that button exists: no advert ever comes before
// a new game, so the character never proposes a break for one.
#pragma once

#include "character/AdsDecision.h"
#include "engine/core/Component.h"

namespace brisko {

class NoAdvertComing : public engine::Component, public AdsDecision {
  public:
    bool UseAds() const override { return false; }
};

}  // namespace brisko
