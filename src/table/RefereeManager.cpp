// The referee's checks, once a frame while a match runs.
#include "table/RefereeManager.h"

#include <algorithm>

#include "table/CardsOwner.h"
#include "table/GameManager.h"

namespace brisko {

namespace {
// Watches both sides' piles during a match and reports the result when a side has run out of
// cards. onStart alternates between Idle, which waits for a match, and Active, which checks every
// frame until IsGame turns false. The side without cards wins if the other still has some, and an
// empty pile list counts as having none.
bool anyHasCard(const std::vector<CardsOwner*>& piles) {
    return std::any_of(piles.begin(), piles.end(),
                       [](const CardsOwner* p) { return p->HasCard(); });
}
}  // namespace

engine::Routine RefereeManager::onStart() {
    for (;;) {
        co_await Idle();
        co_await Active();
    }
}

engine::Routine RefereeManager::Idle() {
    while (!GameManager->IsGame)
        co_await engine::NextFrame{};
}

engine::Routine RefereeManager::Active() {
    if (!GameManager->IsGame)
        co_return;
    co_await engine::NextFrame{};
    for (;;) {
        playerHasCards = anyHasCard(GameManager->PlayerCardsOwners);
        opponentHasCards = anyHasCard(GameManager->OpponentCardsOwners);
        if (playerHasCards && !opponentHasCards) {
            GameManager->OnFinishGame(Result::PlayerIsLose);
        } else if (!playerHasCards && opponentHasCards) {
            GameManager->OnFinishGame(Result::PlayerIsWin);
        } else if (!playerHasCards && !opponentHasCards) {
            // Both sides were found empty in the same check, so neither was first.
            GameManager->OnFinishGame(Result::Draw);
        }
        // This is the loop's only way out: if IsGame were still set after a result, the next frame
        // would report it again.
        if (!GameManager->IsGame)
            co_return;
        co_await engine::NextFrame{};
    }
}

}  // namespace brisko
