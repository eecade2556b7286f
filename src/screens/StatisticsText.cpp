// The statistics panel's texts in English and Japanese.
#include "screens/StatisticsText.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace brisko {
namespace {

// Puts the record into words for the panel, choosing Japanese for exactly "ja" and English
// otherwise. The fixed captions are plain lookups, while values() builds the column of figures
// with the help of percent() and duration(). That column is matched to names() by line position
// alone.
bool isJapanese(std::string_view language) {
    return language == "ja";
}

// Rounds to the nearest whole percent, halves away from zero: 2 wins in 3 give 67 and a rate of
// 0.125 gives 13.
std::string percent(double rate, std::string_view language) {
    const auto whole = static_cast<long long>(std::lround(rate * 100.0));
    return std::to_string(whole) + (isJapanese(language) ? "%" : " %");
}

}  // namespace

std::string_view StatisticsText::title(std::string_view language) {
    return isJapanese(language) ? "成績" : "Statistics";
}

// Nine lines in both languages. Adding, removing or moving one means the same change in the other
// language and in values(), or figures land beside the wrong names.
std::string_view StatisticsText::names(std::string_view language) {
    return isJapanese(language) ? "対戦数\n勝ち\n負け\n引き分け\n勝率\n最多連勝\n最多連敗\n"
                                  "最高レベル\nプレイ時間"
                                : "Played\nWon\nLost\nDrawn\nWin rate\nBest win streak\n"
                                  "Longest loss streak\nHighest level\nTime played";
}

std::string StatisticsText::values(const MatchStatistics& statistics, std::string_view language) {
    // A highest level of 0 or less is shown as "-" instead of a number.
    const int highest = statistics.highestLevel();
    return std::to_string(statistics.played()) + "\n" + std::to_string(statistics.won()) + "\n" +
           std::to_string(statistics.lost()) + "\n" + std::to_string(statistics.drawn()) + "\n" +
           percent(statistics.winRate(), language) + "\n" +
           std::to_string(statistics.bestWinStreak()) + "\n" +
           std::to_string(statistics.longestLossStreak()) + "\n" +
           (highest > 0 ? std::to_string(highest) : std::string("-")) + "\n" +
           duration(statistics.secondsPlayed(), language);
}

std::string_view StatisticsText::levelChartCaption(std::string_view language) {
    return isJapanese(language) ? "直近100戦のレベル" : "Level over the last 100 matches";
}

std::string_view StatisticsText::rateChartCaption(std::string_view language) {
    return isJapanese(language) ? "レベル別の勝率" : "Win rate at each level";
}

std::string_view StatisticsText::noMatchesYet(std::string_view language) {
    return isJapanese(language) ? "まだ対戦がありません" : "No matches yet";
}

std::string_view StatisticsText::resetCaption(std::string_view language) {
    return isJapanese(language) ? "リセット" : "Reset";
}

std::string_view StatisticsText::resetQuestion(std::string_view language) {
    return isJapanese(language) ? "成績をすべて消しますか？\nレベルはそのままです。"
                                : "Erase all statistics?\nYour level stays as it is.";
}

std::string StatisticsText::level(int level) {
    return "Lv " + std::to_string(level);
}

std::string StatisticsText::duration(double seconds, std::string_view language) {
    // NaN, infinity, zero and negative times all count as 0. The cap keeps the conversion within
    // the range of long long, since converting a larger double would be undefined. Fractions are
    // cut off, so 59.9 becomes 59.
    const auto total = std::isfinite(seconds) && seconds > 0.0
                           ? static_cast<long long>(std::min(seconds, 9.0e15))
                           : 0LL;
    const long long hours = total / 3600;
    // Whole minutes with the full hours taken out: 3725 seconds are 62 minutes, which leaves 2
    // beside 1 hour and reads "1 h 02 min", the last 5 seconds dropped. 125 seconds read "2 min 05
    // s". Only the English forms pad the second number to two digits.
    const long long minutes = total / 60 % 60;
    const long long rest = total % 60;
    // Room enough for the longest case: the cap above limits the hours to 13 digits.
    char text[64];
    if (hours > 0) {
        std::snprintf(text, sizeof text,
                      isJapanese(language) ? "%lld時間%lld分" : "%lld h %02lld min", hours,
                      minutes);
    } else {
        std::snprintf(text, sizeof text,
                      isJapanese(language) ? "%lld分%lld秒" : "%lld min %02lld s", minutes, rest);
    }
    return text;
}

}  // namespace brisko
