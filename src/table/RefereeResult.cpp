// Names of the match outcomes, as the trace writes them.
#include "table/RefereeResult.h"

namespace brisko {

const char* ToString(RefereeResult result) {
    switch (result) {
        case RefereeResult::PlayerIsWin:
            return "PlayerIsWin";
        case RefereeResult::PlayerIsLose:
            return "PlayerIsLose";
        case RefereeResult::Draw:
            return "Draw";
    }
    return "Draw";
}

}  // namespace brisko
