// The rule of play over plain numbers, with no scene: which card fits onto which, and when play
// is stuck.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <vector>

#include "support/CaseName.h"
#include "table/Rules.h"

using brisko::Rules;

namespace {

// Asks Rules about bare numbers: first `fits` for single pairs, then `isStuck` for whole tables.
// The second question rests on the first, since a table is stuck when no stage top fits a lead and
// neither hand can refill. The tables are written through `tops`, where an empty optional stands
// for an empty stage or lead.
constexpr int Ace = 0;
constexpr int King = Rules::NumberCount - 1;

TEST(RulesTest, ACardFitsOneNumberAwayWithKingAndAceAsNeighbours) {
    struct Case {
        int number, onto;
        bool fits;
    };
    const Case cases[] = {
        {Ace, King, true}, {King, Ace, true}, {1, Ace, true},      {Ace, 1, true},
        {11, King, true},  {King, 11, true},  {5, 6, true},        {6, 5, true},
        {5, 5, false},     {5, 7, false},     {Ace, 11, false},    {King, 1, false},
        {3, 9, false},     {Ace, Ace, false}, {King, King, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Rules::fits(c.number, c.onto), c.fits) << c.number << " onto " << c.onto;
}

TEST(RulesTest, EveryNumberHasExactlyTwoNeighboursEachWay) {
    for (int number = Ace; number <= King; ++number) {
        int neighbours = 0;
        for (int onto = Ace; onto <= King; ++onto) {
            EXPECT_EQ(Rules::fits(number, onto), Rules::fits(onto, number))
                << number << " and " << onto;
            neighbours += Rules::fits(number, onto) ? 1 : 0;
        }
        // A number has one neighbour on each side only because the ends meet: without that the ace
        // and the king would count 1.
        EXPECT_EQ(neighbours, 2) << number;
    }
}

struct StuckCase {
    const char* description;
    Rules::TableTops table;
    bool stuck;
};

void PrintTo(const StuckCase& c, std::ostream* os) {
    *os << c.description;
}

// Both refill flags default to false, so a table that names neither is decided by its cards alone.
Rules::TableTops tops(std::vector<std::optional<int>> player,
                      std::vector<std::optional<int>> opponent, std::optional<int> playerLead,
                      std::optional<int> opponentLead, bool playerCanRefill = false,
                      bool opponentCanRefill = false) {
    // Filled by position, so the order must follow the fields of TableTops.
    return {std::move(player), std::move(opponent), playerLead,
            opponentLead,      playerCanRefill,     opponentCanRefill};
}

class RulesStuckTest : public ::testing::TestWithParam<StuckCase> {};

TEST_P(RulesStuckTest, OnlyWhenNeitherHandRefillsAndNoStageTopFitsALead) {
    const StuckCase& c = GetParam();
    EXPECT_EQ(Rules::isStuck(c.table), c.stuck);
}

constexpr auto none = std::nullopt;

// A lead of 11 takes only 10 and 12, which is why tops of 2, 4, 6 and 8 leave play stuck. Under
// leads 0 and 9 the player's 8 is the one top that fits, onto the 9. With empty leads the tops
// include 1, which would fit if an empty lead were read as number 0, the ace.
INSTANTIATE_TEST_SUITE_P(
    Tables, RulesStuckTest,
    ::testing::Values(
        StuckCase{"nothing fits", tops({2, 4, 6, 8}, {2, 4, 6, 8}, 11, 11), true},
        StuckCase{"a player stage fits the player's lead", tops({2, 4, 6, 10}, {2, 4, 6, 8}, 11, 0),
                  false},
        StuckCase{"a player stage fits only the opponent's lead",
                  tops({2, 4, 6, 8}, {2, 4, 6, 6}, 0, 9), false},
        StuckCase{"an opponent stage fits", tops({2, 4, 6, 8}, {2, 4, 6, 12}, 11, 11), false},
        StuckCase{"a king onto an ace", tops({King, 4, 6, 8}, {2, 4, 6, 8}, Ace, Ace), false},
        StuckCase{"nothing fits but the player can refill",
                  tops({2, 4, 6, none}, {2, 4, 6, 8}, 11, 11, true, false), false},
        StuckCase{"nothing fits but the opponent can refill",
                  tops({2, 4, 6, 8}, {2, 4, 6, none}, 11, 11, false, true), false},
        StuckCase{"an empty stage fits nothing", tops({none, 4, 6, 8}, {2, 4, 6, 8}, 11, 11), true},
        StuckCase{"empty leads take nothing", tops({1, 3, 5, 7}, {1, 3, 5, 7}, none, none), true},
        StuckCase{"an empty table", tops({none, none}, {none, none}, none, none), true}),
    [](const auto& info) { return testing_support::caseName(info.param.description); });

}  // namespace
