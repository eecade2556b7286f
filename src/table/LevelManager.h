// The player's level (1 to 100) and current streak, kept in stored settings, and the
// opponent's latency per level.
#pragma once

#include <climits>
#include <map>
#include <optional>
#include <string>

#include "table/RefereeResult.h"
#include "util/SingletonBehaviour.h"

namespace brisko {

class LevelManager : public SingletonBehaviour<LevelManager> {
  public:
    static constexpr int MIN_LEVEL = 1;
    static constexpr int MAX_LEVEL = 100;
    static constexpr int DEFAULT_LEVEL = MIN_LEVEL;
    static constexpr int NOT_SET_LEVEL = INT_MIN;
    static constexpr int LEVEL_DOWN_LIMIT = 3;
    static constexpr int LEVEL_UP_LIMIT = 3;
    static constexpr const char* KEY_WIN_COUNT = "KEY_WIN_COUNT";
    static constexpr int DEFAULT_WIN_COUNT = 0;
    static constexpr int NOT_SET_WIN_COUNT = INT_MIN;
    static constexpr const char* KEY_LOSE_COUNT = "KEY_LOSE_COUNT";
    static constexpr int DEFAULT_LOSE_COUNT = 0;
    static constexpr int NOT_SET_LOSE_COUNT = INT_MIN;
    static constexpr const char* KEY_LEVEL = "KEY_LEVEL";

    static int Level();
    static void SetLevel(int value);
    // The opponent's latency at the current level, in seconds.
    static float LeadLatency();
    static void SetResult(RefereeResult result);
    // The record text of the current streak, e.g. "1 loss"; empty without a streak.
    static const std::string& WinsAndLosses();

    // The one reset point for tests: forget the caches so the next read loads stored settings.
    static void resetForTests();

  private:
    static int WinCount();
    static void SetWinCount(int value);
    static int LoseCount();
    static void SetLoseCount(int value);
    static const std::map<int, float>& LeadLatencies();
    static void Win();
    static void Lose();

    static inline int level = NOT_SET_LEVEL;
    static inline int winCount = NOT_SET_WIN_COUNT;
    static inline int loseCount = NOT_SET_LOSE_COUNT;
    static inline std::optional<std::map<int, float>> leadLatencies;
};

}  // namespace brisko
