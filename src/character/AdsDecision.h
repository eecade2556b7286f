// What the character asks of the new-game button: whether an advert comes before the next game.
#pragma once

namespace brisko {

class AdsDecision {
  public:
    virtual ~AdsDecision() = default;
    virtual bool UseAds() const = 0;
};

}  // namespace brisko
