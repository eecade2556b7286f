// The rule of play and the swipe handling of a stage.
#include "table/Stage.h"

#include <cmath>

#include "table/Angle.h"
#include "table/Lead.h"
#include "table/PlayTable.h"
#include "table/Rules.h"

namespace brisko {

// Turns a swipe's angle into a move: the lead whose direction differs least from it is the target,
// and the stage's card goes there if Rules::fits() allows it. GameMgr and both its leads must be
// set before a swipe is played.
bool Stage::CanMoveToLead(const Lead& lead) const {
    if (!HasCard() || !lead.HasCard())
        return false;
    return Rules::fits(GetLastNumber(), lead.GetLastNumber());
}

bool Stage::CanMoveToLead() const {
    return CanMoveToLead(*GameMgr->PlayerLead) || CanMoveToLead(*GameMgr->OpponentLead);
}

namespace {
engine::Vec2 layoutPosition(const engine::SceneObject& object) {
    return {object.transform.localPosition.x, object.transform.localPosition.y};
}
}  // namespace

const std::map<const Lead*, float>& Stage::Angles() {
    // Worked out once from local positions, so moving the stage or a lead later does not change
    // the angles.
    if (!angles) {
        const Lead& player = *GameMgr->PlayerLead;
        const Lead& opponent = *GameMgr->OpponentLead;
        const engine::Vec2 from = layoutPosition(sceneObject());
        angles.emplace();
        (*angles)[&player] = Angle::CalculateAngle(from, layoutPosition(player.sceneObject()));
        (*angles)[&opponent] = Angle::CalculateAngle(from, layoutPosition(opponent.sceneObject()));
    }
    return *angles;
}

void Stage::OnSwipe(float deg) {
    if (!HasCard())
        return;
    Lead& player = *GameMgr->PlayerLead;
    Lead& opponent = *GameMgr->OpponentLead;
    const auto& directions = Angles();
    // The plain difference, not folded around the circle.
    const float toPlayer = std::fabs(deg - directions.at(&player));
    const float toOpponent = std::fabs(deg - directions.at(&opponent));
    // A tie goes to the player's lead: with directions 60 and 120, a swipe of 90 is 30 from both.
    Lead& target = toPlayer > toOpponent ? opponent : player;
    // Only the chosen lead counts; a fit on the other one does not rescue the swipe.
    if (!CanMoveToLead(target)) {
        Shake();
        return;
    }
    Dequeue()->MoveTo(target);
    GameMgr->ResetHint();
}

}  // namespace brisko
