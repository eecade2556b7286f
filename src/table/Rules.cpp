// The rule of play: neighbours on the circle of thirteen numbers, and the stuck test.
#include "table/Rules.h"

#include <cstdlib>

namespace brisko {

bool Rules::fits(int number, int onto) {
    const int d = std::abs(onto - number);
    return d == 1 || d == NumberCount - 1;
}

bool Rules::fitsALead(std::optional<int> top, const TableTops& table) {
    if (!top)
        return false;
    return (table.playerLead && fits(*top, *table.playerLead)) ||
           (table.opponentLead && fits(*top, *table.opponentLead));
}

bool Rules::isStuck(const TableTops& table) {
    if (table.playerCanRefill || table.opponentCanRefill)
        return false;
    for (const auto& top : table.playerStages)
        if (fitsALead(top, table))
            return false;
    for (const auto& top : table.opponentStages)
        if (fitsALead(top, table))
            return false;
    return true;
}

}  // namespace brisko
