// The player's record over every match: totals, streaks, the highest level, the time played,
// and the recent results the statistics panel draws.
#pragma once

#include <cstddef>
#include <deque>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "table/RefereeResult.h"

namespace brisko {

// Plain data with its rules; the file it is kept in belongs to StatisticsStore. Totals count
// every match ever recorded; the pictures are drawn from the last kKeptResults only, so the
// stored file stays small. A draw neither lengthens nor breaks a streak, as the level's own
// streak counts it.
class MatchStatistics {
  public:
    static constexpr std::size_t kKeptResults = 1000;
    static constexpr std::size_t kLevelHistoryLength = 100;

    struct Match {
        RefereeResult result = RefereeResult::Draw;
        int level = 1;  // the level it was played at
    };
    struct LevelRate {
        int level = 1;
        int played = 0;
        int won = 0;
    };

    void record(RefereeResult result, int levelPlayed, int levelAfter, double seconds);

    // At most the largest count, like each of its parts.
    long long played() const;
    long long won() const { return won_; }
    long long lost() const { return lost_; }
    long long drawn() const { return drawn_; }
    // Won over played, from 0 to 1; 0 before the first match.
    double winRate() const;
    int bestWinStreak() const { return bestWinStreak_; }
    int longestLossStreak() const { return longestLossStreak_; }
    // 0 before the first match.
    int highestLevel() const { return highestLevel_; }
    double secondsPlayed() const { return secondsPlayed_; }

    // The levels of the last `count` matches, oldest first.
    std::vector<int> levelHistory(std::size_t count = kLevelHistoryLength) const;
    // For each level among the kept results, lowest first, how many were played and won there.
    std::vector<LevelRate> winRateByLevel() const;
    const std::deque<Match>& recent() const { return recent_; }

    // The stored form: a JSON object, one line.
    std::string toText() const;
    // Reads what toText writes. A value missing or of another type reads as its default,
    // counts out of range are clamped, and recent results that are not a result and a level
    // are skipped; `problems` counts what was not taken as written.
    static MatchStatistics fromJson(const nlohmann::ordered_json& document, int& problems);

  private:
    long long won_ = 0;
    long long lost_ = 0;
    long long drawn_ = 0;
    int winStreak_ = 0;
    int lossStreak_ = 0;
    int bestWinStreak_ = 0;
    int longestLossStreak_ = 0;
    int highestLevel_ = 0;
    double secondsPlayed_ = 0.0;
    std::deque<Match> recent_;
};

}  // namespace brisko
