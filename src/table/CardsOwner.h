// A pile: an ordered list of cards, front (index 0) to top (last), at a place on the table.
#pragma once

#include <atomic>
#include <mutex>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "table/Card.h"

namespace brisko {

class PlayTable;

class CardsOwner : public engine::Component {
  public:
    // Set by the scene: the table, through which a pile reaches the other piles.
    engine::Ref<PlayTable> GameMgr;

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
    // Writes count_ and top_ for the list as it is now; under the lock.
    void publish();

    mutable std::mutex lock_;
    std::vector<Card*> Cards;
    // The list's size and its top card, written under the lock with every change: HasCard,
    // Count and GetLastNumber, asked dozens of times a frame, read them without taking it.
    std::atomic<int> count_{0};
    std::atomic<const Card*> top_{nullptr};
    engine::Ref<engine::SceneObject> BriskoPanel;
};

}  // namespace brisko
