// What the statistics panel says, in the player's language: its captions and the record's values.
#pragma once

#include <string>
#include <string_view>

#include "table/MatchStatistics.h"

namespace brisko {

// Japanese for "ja", English for every other language.
class StatisticsText {
  public:
    static std::string_view title(std::string_view language);
    // The names of the summary's lines, one a line, in the order of `values`.
    static std::string_view names(std::string_view language);
    static std::string values(const MatchStatistics& statistics, std::string_view language);
    static std::string_view levelChartCaption(std::string_view language);
    static std::string_view rateChartCaption(std::string_view language);
    static std::string_view noMatchesYet(std::string_view language);
    static std::string_view resetCaption(std::string_view language);
    static std::string_view resetQuestion(std::string_view language);
    // "Lv 7" under a bar of the rates and at the top of the levels' scale.
    static std::string level(int level);
    // The time played: minutes and seconds under an hour, hours and minutes past it.
    static std::string duration(double seconds, std::string_view language);
};

}  // namespace brisko
