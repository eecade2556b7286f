// The outcome of a match, seen from the player.
#pragma once

#include <cstdint>

namespace brisko {

enum class RefereeResult : std::int32_t { PlayerIsWin = 0, PlayerIsLose = 1, Draw = 2 };

const char* ToString(RefereeResult result);

}  // namespace brisko
