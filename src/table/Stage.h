// A face-up playing pile in front of a side; holds at most one card.
#pragma once

#include <map>
#include <optional>

#include "table/CardsOwner.h"

namespace brisko {

class Lead;

class Stage : public CardsOwner {
  public:
    // Whether this stage's card may go onto `lead`: one number apart, King and Ace neighbours.
    bool CanMoveToLead(const Lead& lead) const;
    // Either lead, the player's lead first.
    bool CanMoveToLead() const;

    // The direction of each lead seen from this stage, in degrees; built on first use, kept.
    const std::map<const Lead*, float>& Angles();
    // Plays a swipe whose direction is `deg` degrees.
    void OnSwipe(float deg);

  private:
    std::optional<std::map<const Lead*, float>> angles;
};

}  // namespace brisko
