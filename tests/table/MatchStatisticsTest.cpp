// The record of matches: totals, streaks, the pictures' data, and reading a stored record back.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "support/CaseName.h"
#include "table/MatchStatistics.h"

using brisko::MatchStatistics;
using brisko::RefereeResult;

namespace {

// Feeds matches to a MatchStatistics, either one by one through `record` or as JSON text through
// `fromJson`, and compares what its getters then report. Order matters in the list given to
// `played`, since a streak depends on which result follows which. The two parameterised suites
// carry their expected values in their case structs; the other tests work out theirs from the
// matches they record.
constexpr RefereeResult W = RefereeResult::PlayerIsWin;
constexpr RefereeResult L = RefereeResult::PlayerIsLose;
constexpr RefereeResult D = RefereeResult::Draw;

MatchStatistics played(const std::vector<RefereeResult>& results, int level = 1) {
    MatchStatistics statistics;
    for (RefereeResult result : results)
        statistics.record(result, level, level, 30.0);
    return statistics;
}

struct StreakCase {
    const char* name;
    std::vector<RefereeResult> results;
    int bestWins;
    int longestLosses;
};

// googletest finds this by argument-dependent lookup, so it must stay in the namespace of
// StreakCase; a failure then prints the name.
void PrintTo(const StreakCase& c, std::ostream* os) {
    *os << c.name;
}

class StreakTest : public ::testing::TestWithParam<StreakCase> {};

TEST_P(StreakTest, StreaksAreRunsOfOneOutcomeThatADrawDoesNotBreak) {
    const MatchStatistics statistics = played(GetParam().results);
    EXPECT_EQ(statistics.bestWinStreak(), GetParam().bestWins);
    EXPECT_EQ(statistics.longestLossStreak(), GetParam().longestLosses);
}

// In ADrawInsideARun the draws neither add to the losses nor end them: L, D, L, D, L is a run of
// 3. In ALossEndsTheWins the last win starts again at 1, so the best stays 2.
INSTANTIATE_TEST_SUITE_P(
    Results, StreakTest,
    ::testing::Values(StreakCase{"Nothing", {}, 0, 0}, StreakCase{"OneWin", {W}, 1, 0},
                      StreakCase{"ALossEndsTheWins", {W, W, L, W}, 2, 1},
                      StreakCase{"TheBestRunIsKeptAfterItEnds", {W, W, W, L, L, W}, 3, 2},
                      StreakCase{"ADrawInsideARun", {L, D, L, D, L, W}, 1, 3},
                      StreakCase{"OnlyDraws", {D, D, D}, 0, 0}),
    [](const auto& info) { return testing_support::caseName(info.param.name); });

TEST(MatchStatisticsTest, CountsEveryOutcomeTheTimeAndTheHighestLevel) {
    MatchStatistics statistics;
    statistics.record(W, 4, 5, 61.5);
    statistics.record(L, 5, 5, 30.0);
    statistics.record(D, 5, 5, 8.5);
    statistics.record(L, 5, 4, -3.0);  // a clock that went back adds nothing
    EXPECT_EQ(statistics.played(), 4);
    EXPECT_EQ(statistics.won(), 1);
    EXPECT_EQ(statistics.lost(), 2);
    EXPECT_EQ(statistics.drawn(), 1);
    EXPECT_DOUBLE_EQ(statistics.winRate(), 0.25);
    EXPECT_EQ(statistics.highestLevel(), 5);
    // 61.5 + 30 + 8.5 is 100; the match of -3 seconds still counts as played and lost.
    EXPECT_DOUBLE_EQ(statistics.secondsPlayed(), 100.0);
    // No matches give 0, not the NaN of 0 / 0.
    EXPECT_DOUBLE_EQ(MatchStatistics().winRate(), 0.0);
}

TEST(MatchStatisticsTest, KeepsTheLastResultsForThePicturesAndCountsThemAll) {
    MatchStatistics statistics;
    for (int i = 0; i < 1200; ++i)
        statistics.record(i % 3 == 0 ? W : L, 1 + i % 7, 1 + i % 7, 1.0);
    EXPECT_EQ(statistics.played(), 1200);
    EXPECT_EQ(statistics.recent().size(), MatchStatistics::kKeptResults);
    const std::vector<int> levels = statistics.levelHistory();
    ASSERT_EQ(levels.size(), 100u);
    // Match 1100 is the first of the last hundred: 1100 % 7 is 1, so level 2; match 1199 leaves 2,
    // so level 3.
    EXPECT_EQ(levels.front(), 1 + 1100 % 7);  // the oldest of the last hundred first
    EXPECT_EQ(levels.back(), 1 + 1199 % 7);

    const auto rates = statistics.winRateByLevel();
    ASSERT_EQ(rates.size(), 7u);
    int kept = 0;
    for (const auto& rate : rates) {
        kept += rate.played;
        EXPECT_LE(rate.won, rate.played);
    }
    // The rates are built from the kept results only, so the levels add up to 1000 and not to the
    // 1200 played.
    EXPECT_EQ(kept, 1000);
    EXPECT_EQ(rates.front().level, 1);
    EXPECT_EQ(rates.back().level, 7);
}

TEST(MatchStatisticsTest, WinRateAtEachLevelIsOfTheMatchesPlayedThere) {
    MatchStatistics statistics;
    statistics.record(W, 2, 2, 1.0);
    statistics.record(L, 2, 2, 1.0);
    statistics.record(W, 9, 9, 1.0);
    statistics.record(W, 2, 2, 1.0);
    const auto rates = statistics.winRateByLevel();
    // Levels 3 to 8 had no match and get no entry; the assert also guards the indexing below.
    ASSERT_EQ(rates.size(), 2u);
    EXPECT_EQ(rates[0].level, 2);
    EXPECT_EQ(rates[0].played, 3);
    EXPECT_EQ(rates[0].won, 2);
    EXPECT_EQ(rates[1].level, 9);
    EXPECT_EQ(rates[1].won, 1);
}

TEST(MatchStatisticsTest, ReadsBackWhatItWritesWithoutAProblem) {
    MatchStatistics written = played({W, W, L, D, L, L, W}, 3);
    written.record(W, 3, 4, 12.25);
    int problems = 0;
    const MatchStatistics read =
        MatchStatistics::fromJson(nlohmann::ordered_json::parse(written.toText()), problems);
    EXPECT_EQ(problems, 0);
    EXPECT_EQ(read.toText(), written.toText());
    // The current streak goes on across launches.
    written.record(W, 4, 4, 1.0);
    // Both records end on two wins in a row, so one more makes 3. Had reading lost the current
    // streak, the copy would restart at 1 and its best would stay 2.
    MatchStatistics continued = read;
    continued.record(W, 4, 4, 1.0);
    EXPECT_EQ(continued.bestWinStreak(), written.bestWinStreak());
}

struct StoredCase {
    const char* name;
    const char* json;
    int problems;
    long long won;
    int bestWinStreak;
    std::size_t recent;
};

void PrintTo(const StoredCase& c, std::ostream* os) {
    *os << c.name;
}

class StoredRecordTest : public ::testing::TestWithParam<StoredCase> {};

TEST_P(StoredRecordTest, ReadsWhatItCanAndCountsTheRest) {
    int problems = 0;
    const MatchStatistics read =
        MatchStatistics::fromJson(nlohmann::ordered_json::parse(GetParam().json), problems);
    EXPECT_EQ(problems, GetParam().problems);
    EXPECT_EQ(read.won(), GetParam().won);
    EXPECT_EQ(read.bestWinStreak(), GetParam().bestWinStreak);
    EXPECT_EQ(read.recent().size(), GetParam().recent);
    // These bounds hold for every document, even one with a negative time or a highest level of
    // 5000.
    EXPECT_GE(read.secondsPlayed(), 0.0);
    EXPECT_LE(read.highestLevel(), 100);
}

// A missing field is no problem, a wrong type or a negative value is, and a count too large for
// its type is cut to the limit without being counted as one. In BadRecentEntriesAreSkipped [0, 1]
// and [1, 100] stay; outcome 3, levels 0 and 101, the string and the one-element list make the 5
// problems.
INSTANTIATE_TEST_SUITE_P(
    Documents, StoredRecordTest,
    ::testing::Values(
        StoredCase{"Empty", "{}", 0, 0, 0, 0}, StoredCase{"NotAnObject", "[1, 2]", 1, 0, 0, 0},
        StoredCase{"Null", "null", 1, 0, 0, 0},
        StoredCase{"WrongTypes", R"({"won": "7", "bestWinStreak": [3], "secondsPlayed": "x"})", 3,
                   0, 0, 0},
        StoredCase{"Negative", R"({"won": -4, "secondsPlayed": -1})", 2, 0, 0, 0},
        StoredCase{"Fraction", R"({"won": 2.5})", 1, 0, 0, 0},
        StoredCase{"HugeCountsSaturate",
                   R"({"won": 18446744073709551615, "bestWinStreak": 99999999999})", 0, LLONG_MAX,
                   INT_MAX, 0},
        StoredCase{"TheCurrentStreakBoundsTheBest", R"({"winStreak": 5, "bestWinStreak": 2})", 0, 0,
                   5, 0},
        StoredCase{"HighestLevelPastTheLast", R"({"highestLevel": 5000})", 0, 0, 0, 0},
        StoredCase{"RecentNotAList", R"({"recent": {"a": 1}})", 1, 0, 0, 0},
        StoredCase{"BadRecentEntriesAreSkipped",
                   R"({"recent": [[0, 1], [3, 1], [0, 0], [1, 101], "x", [2], [1, 100]]})", 5, 0, 0,
                   2}),
    [](const auto& info) { return testing_support::caseName(info.param.name); });

TEST(MatchStatisticsTest, CountsAtTheirLargestStayThere) {
    int problems = 0;
    MatchStatistics statistics = MatchStatistics::fromJson(
        nlohmann::ordered_json::parse(R"({"won": 9223372036854775807, "winStreak": 2147483647})"),
        problems);
    statistics.record(W, 1, 1, 1.0);
    EXPECT_EQ(statistics.won(), LLONG_MAX);
    EXPECT_EQ(statistics.bestWinStreak(), INT_MAX);
    // The text gives no total, so this one comes from the count of wins, and the added win must
    // not overflow it.
    EXPECT_EQ(statistics.played(), LLONG_MAX);
}

}  // namespace
