// The player's draw pile refills the player's stages.
#include "table/PlayerHand.h"

#include "table/PlayTable.h"

namespace brisko {

const std::vector<engine::Ref<Stage>>& PlayerHand::Stages() const {
    return GameMgr->PlayerStages;
}

}  // namespace brisko
