// The opponent's draw pile refills the opponent's stages.
#include "table/OpponentHand.h"

#include "table/PlayTable.h"

namespace brisko {

const std::vector<engine::Ref<Stage>>& OpponentHand::Stages() const {
    return GameMgr->OpponentStages;
}

}  // namespace brisko
