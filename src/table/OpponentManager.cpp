// The opponent's loop: choose a move, wait the latency, play it if it still fits.
#include "table/OpponentManager.h"

#include "table/GameManager.h"
#include "table/Lead.h"
#include "table/LevelManager.h"
#include "table/Stage.h"

namespace brisko {

// Picks the first opponent stage that can play, then the first lead that takes its card. onStart
// waits the latency between this choice and the move, so the choice is held in movableStage and
// movableLead. After a false return either may be null or left from an earlier choice, so they are
// used only after true.
bool OpponentManager::ChooseMove() {
    movableStage = nullptr;
    for (const auto& stage : GameManager->OpponentStages) {
        if (stage->CanMoveToLead()) {
            movableStage = stage.get();
            break;
        }
    }
    if (!movableStage)
        return false;
    movableLead = nullptr;
    for (Lead* lead : GameManager->Leads) {
        if (movableStage->CanMoveToLead(*lead)) {
            movableLead = lead;
            break;
        }
    }
    return movableLead != nullptr;
}

engine::Routine OpponentManager::onStart() {
    for (;;) {
        // Waiting a frame first means that each `continue` below yields before the next try
        // instead of spinning.
        co_await engine::NextFrame{};
        if (!ChooseMove())
            continue;
        // Settled before the wait and not updated during it: at level 1 the wait is 3.0 s, or 1.5
        // s when no player stage can move.
        playerCanMoveToLead = false;
        for (const auto& stage : GameManager->PlayerStages) {
            if (stage->CanMoveToLead()) {
                playerCanMoveToLead = true;
                break;
            }
        }
        // Twice as fast while the player has no move.
        latency =
            playerCanMoveToLead ? LevelManager::LeadLatency() : LevelManager::LeadLatency() * 0.5f;
        co_await GameManager->WaitForSecondForGame(latency);
        if (!GameManager->IsGame)
            continue;
        // The leads may have changed during the wait, so the fit is tested again; a lost chance
        // angers the character instead.
        if (movableStage->CanMoveToLead(*movableLead)) {
            movableStage->Dequeue()->MoveTo(*movableLead);
            GameManager->ResetHint();
        } else if (GameManager->OpponentCharacter) {
            GameManager->OpponentCharacter->Angry();
        }
    }
}

}  // namespace brisko
