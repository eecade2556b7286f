// The bot's choices: a shown Brisko panel first, then the first playable stage, and the back
// key to leave the result display.
#include "app/AutoPlayer.h"

#include "engine/core/Time.h"
#include "table/CardsOwner.h"
#include "table/GameManager.h"
#include "table/Lead.h"
#include "table/Stage.h"

namespace brisko {

AutoPlayer::AutoPlayer(engine::Engine& engine, const TableScene& table, InputDriver& input)
    : table_(table), input_(input) {
    engine.onPhase(engine::FramePhase::Render, [this] { endOfFrame(); });
}

void AutoPlayer::endOfFrame() {
    const double now = engine::Time::realTime();
    if (!act(now))
        planned_ = nullptr;
}

// Returns whether something is worth doing; it is done once it has been seen for the reaction
// time.
bool AutoPlayer::act(double now) {
    GameManager& gm = table_.gameManager();
    auto ready = [&](const void* what) {
        if (planned_ != what) {
            planned_ = what;
            plannedAt_ = now;
        }
        return now - plannedAt_ >= ReactionSeconds;
    };
    if (gm.IsShowResult()) {
        if (ready(&gm)) {
            input_.key(engine::Key::Back, true);
            input_.key(engine::Key::Back, false);
            planned_ = nullptr;
        }
        return true;
    }
    for (const auto& [name, pile] : table_.piles()) {
        if (!pile->isBriskoPanelShown())
            continue;
        if (ready(pile)) {
            input_.tap(pile->sceneObject());
            planned_ = nullptr;
        }
        return true;
    }
    for (const auto& stage : gm.PlayerStages) {
        for (Lead* lead : gm.Leads) {
            if (!stage->CanMoveToLead(*lead))
                continue;
            if (ready(stage.get())) {
                input_.swipeTowards(stage->sceneObject(), lead->sceneObject());
                planned_ = nullptr;
            }
            return true;
        }
    }
    return false;
}

}  // namespace brisko
