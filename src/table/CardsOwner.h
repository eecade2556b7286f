// A pile: an ordered list of cards, front (index 0) to top (last), at a place on the table.
#pragma once

#include <mutex>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "table/Card.h"

namespace brisko {

class GameManager;

class CardsOwner : public engine::Component {
  public:
    // Set by the scene: the match controller, through which a pile reaches the other piles.
    engine::Ref<GameManager> GameMgr;

    void onCreate() override;

    void SetActiveBriskoPanel(bool value);
    bool HasCard() const;
    int Count() const;
    void Enqueue(Card& card);
    // The front card; the pile must not be empty (callers test HasCard first).
    Card* Dequeue();
    // The number of the top card; the pile must not be empty.
    int GetLastNumber() const;

    // A copy of the list, front to top, for the trace and for tests.
    std::vector<const Card*> snapshot() const;
    bool isBriskoPanelShown() const;

  protected:
    void Shuffle();
    // Shakes the top card; the pile must not be empty.
    void Shake();

  private:
    mutable std::mutex lock_;
    std::vector<Card*> Cards;
    engine::Ref<engine::SceneObject> BriskoPanel;
};

}  // namespace brisko
