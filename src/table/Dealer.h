// The deck pile: creates the 52 cards, deals them before a match and collects them after.
#pragma once

#include "table/CardsOwner.h"
#include "table/Rules.h"

namespace brisko {

class Dealer : public CardsOwner {
  public:
    static constexpr int SuitCount = 4;
    static constexpr int NumberCount = Rules::NumberCount;

    // Set by the scene: the parent of every card; the piles lie in its frame.
    engine::Ref<engine::SceneObject> CardsPanel;

    engine::Routine onStart() override;
    engine::Routine InstantiateCards();
    engine::Routine DealCards();
    engine::Routine CollectCards();

  private:
    engine::Routine CollectCards(CardsOwner& owner);
};

}  // namespace brisko
