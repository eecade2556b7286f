// Creating, dealing and collecting the deck, one card a frame.
#include "table/Dealer.h"

#include "engine/core/Engine.h"
#include "engine/resources/Resources.h"
#include "table/Hand.h"
#include "table/PlayTable.h"

namespace brisko {

// The deck moves in coroutines that yield a frame after each card. InstantiateCards fills this
// pile once, DealCards empties it into the two hands, and CollectCards brings the cards back for
// the next deal.
engine::Routine Dealer::onStart() {
    co_await engine::NextFrame{};
}

engine::Routine Dealer::InstantiateCards() {
    const engine::SceneObject* prefab = engine::Resources::loadTemplate("Prefabs/Card");
    if (!prefab || !CardsPanel)
        co_return;
    engine::Scene& scene = engine::Engine::current().scene();
    const engine::SceneObject* first = nullptr;
    for (int suit = 0; suit < SuitCount; ++suit) {
        for (int number = 0; number < NumberCount; ++number) {
            engine::SceneObject& object =
                scene.instantiate(first ? *first : *prefab, CardsPanel.get());
            if (!first)
                first = &object;
            // Cards and piles share the frame of CardsPanel, so the deck's local position can be
            // copied as it is.
            object.transform.localPosition = sceneObject().transform.localPosition;
            Card* card = object.findComponent<Card>();
            if (!card)
                co_return;
            card->SetInfo(number, suit);
            Enqueue(*card);
            co_await engine::NextFrame{};
        }
    }
}

engine::Routine Dealer::DealCards() {
    Shuffle();
    while (HasCard()) {
        Card* card = Dequeue();
        // Suits 1 and 3 go to the player, 0 and 2 to the opponent: whatever the shuffle, each hand
        // gets 2 x 13 = 26 cards.
        if (card->Suit % 2 == 1) {
            card->MoveTo(*GameMgr->PlayerHand);
        } else {
            card->MoveTo(*GameMgr->OpponentHand);
        }
        co_await engine::NextFrame{};
    }
}

engine::Routine Dealer::CollectCards() {
    for (CardsOwner* owner : GameMgr->CardsOwners)
        co_await CollectCards(*owner);
}

engine::Routine Dealer::CollectCards(CardsOwner& owner) {
    // The pile is tested again after each frame, so a card that lands during the collection is
    // taken too.
    while (owner.HasCard()) {
        owner.Dequeue()->MoveTo(*this);
        co_await engine::NextFrame{};
    }
}

}  // namespace brisko
