// A side's face-down draw pile, which refills that side's empty stages during a match.
#pragma once

#include <vector>

#include "table/CardsOwner.h"

namespace brisko {

class Stage;

class Hand : public CardsOwner {
  public:
    // The side's playing piles, in scene order.
    virtual const std::vector<engine::Ref<Stage>>& Stages() const = 0;
    // The hand has a card and one of its stages is empty.
    bool CanMoveToStage() const;

    engine::Routine onStart() override;

  private:
    engine::Routine Idle();
    engine::Routine Active();
};

}  // namespace brisko
