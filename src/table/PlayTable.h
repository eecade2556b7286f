// The table as its piles and Brisko panels see it: each side's piles, the leads, whether a match
// is on, and the few calls they make into the match; the match controller is one.
#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace brisko {

class CardsOwner;
class Dealer;
class Hand;
class Lead;
class Stage;

class PlayTable {
  public:
    // Set by the scene.
    engine::Ref<brisko::Dealer> Dealer;
    engine::Ref<Lead> OpponentLead;
    std::vector<engine::Ref<Stage>> OpponentStages;
    engine::Ref<Hand> OpponentHand;
    engine::Ref<Lead> PlayerLead;
    std::vector<engine::Ref<Stage>> PlayerStages;
    engine::Ref<Hand> PlayerHand;

    // Built by the start-up routine.
    std::vector<CardsOwner*> PlayerCardsOwners;
    std::vector<CardsOwner*> OpponentCardsOwners;
    std::vector<Lead*> Leads;
    std::vector<CardsOwner*> CardsOwners;

    bool IsGame = false;

    // A wait that ends early when the match ends.
    virtual engine::Routine WaitForSecondForGame(float latency) = 0;
    // A player's move: the hint waits again from now.
    virtual void ResetHint() = 0;
    virtual void OnTouchBrisko(CardsOwner& cardsOwner) = 0;

  protected:
    PlayTable() = default;
    PlayTable(const PlayTable&) = default;
    PlayTable& operator=(const PlayTable&) = default;
    ~PlayTable() = default;
};

}  // namespace brisko
