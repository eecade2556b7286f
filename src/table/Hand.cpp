// The refill: every 0.2 s of play, the front card goes onto the first empty stage.
#include "table/Hand.h"

#include "table/PlayTable.h"
#include "table/Stage.h"

namespace brisko {

namespace {
// Alternates between waiting for a match and dealing from the hand to its empty stages, at most
// one card per interval, until IsGame turns false and Active hands control back to Idle.
constexpr float RefillInterval = 0.2f;
}

bool Hand::CanMoveToStage() const {
    if (!HasCard())
        return false;
    for (const auto& stage : Stages())
        if (!stage->HasCard())
            return true;
    return false;
}

engine::Routine Hand::onStart() {
    for (;;) {
        co_await Idle();
        co_await Active();
    }
}

engine::Routine Hand::Idle() {
    while (!GameMgr->IsGame)
        co_await engine::NextFrame{};
}

engine::Routine Hand::Active() {
    for (;;) {
        if (!GameMgr->IsGame)
            co_return;
        co_await GameMgr->WaitForSecondForGame(RefillInterval);
        if (!GameMgr->IsGame)
            co_return;
        if (HasCard()) {
            for (const auto& stage : Stages()) {
                if (stage->HasCard()) {
                    co_await engine::NextFrame{};
                    continue;
                }
                // Other routines can run during the frames waited on occupied stages, so the hand
                // is asked again before Dequeue. With two full stages ahead of the empty one, the
                // card moves two frames after the interval.
                if (HasCard())
                    Dequeue()->MoveTo(*stage);
                break;
            }
        }
    }
}

}  // namespace brisko
