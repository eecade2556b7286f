// The rule of play over plain card numbers, with no table: which card goes onto which, and when
// play is stuck. The piles and the match controller ask it.
#pragma once

#include <optional>
#include <vector>

namespace brisko {

class Rules {
  public:
    // Card numbers run from 0 (Ace) to NumberCount - 1 (King).
    static constexpr int NumberCount = 13;

    // The numbers of the top cards on the table; an empty pile has none.
    struct TableTops {
        std::vector<std::optional<int>> playerStages;
        std::vector<std::optional<int>> opponentStages;
        std::optional<int> playerLead;
        std::optional<int> opponentLead;
        // A hand can refill when it holds a card and one of its side's stages is empty.
        bool playerCanRefill = false;
        bool opponentCanRefill = false;
    };

    // Whether a card of `number` may go onto a card of `onto`: one number apart, King and Ace
    // neighbours.
    static bool fits(int number, int onto);
    // Whether a top card fits onto either lead's top card.
    static bool fitsALead(std::optional<int> top, const TableTops& table);
    // Whether nobody can move: neither hand can refill and no stage's top fits onto a lead.
    static bool isStuck(const TableTops& table);
};

}  // namespace brisko
