// Recording results and reading the record back from its stored form.
#include "table/MatchStatistics.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <string>

#include "table/LevelManager.h"

namespace brisko {
namespace {

// A record read from an edited file may already be at the largest count; it stays there.
template <class Count>
Count oneMore(Count count) {
    // Compared before adding, because overflow of a signed count is undefined.
    return count < std::numeric_limits<Count>::max() ? count + 1 : count;
}

// Brings a level outside the game's range to the nearest end: 0 becomes 1, 130 becomes 100.
int clampLevel(int level) {
    return std::clamp(level, LevelManager::MIN_LEVEL, LevelManager::MAX_LEVEL);
}

// A whole number of at least 0 and at most `largest`, or `problems` is told.
template <class Count>
Count countAt(const nlohmann::ordered_json& document, const char* key, Count largest,
              int& problems) {
    // A missing key quietly reads as 0; only a value that is present but unusable adds to
    // `problems`.
    const auto found = document.find(key);
    if (found == document.end())
        return 0;
    // Parsed, a count is unsigned; built in memory from a signed count, it is a signed one.
    if (found->is_number_unsigned() ||
        (found->is_number_integer() && found->get<std::int64_t>() >= 0))
        return static_cast<Count>(std::min<std::uint64_t>(found->get<std::uint64_t>(),
                                                          static_cast<std::uint64_t>(largest)));
    // A negative count, a fraction, a text...
    ++problems;
    return 0;
}

double secondsAt(const nlohmann::ordered_json& document, const char* key, int& problems) {
    const auto found = document.find(key);
    if (found == document.end())
        return 0.0;
    // Whole numbers pass as well as fractions. Infinities and NaN must not, since one of them
    // would spoil every later sum of the time played.
    if (found->is_number()) {
        const double seconds = found->get<double>();
        if (std::isfinite(seconds) && seconds >= 0.0)
            return seconds;
    }
    ++problems;
    return 0.0;
}

// [result, level] with a result the referee gives and a level the game has.
bool readMatch(const nlohmann::ordered_json& entry, MatchStatistics::Match& match) {
    // The array and size tests come first because the entries are indexed right after them.
    // `match` is written only once every check has passed.
    if (!entry.is_array() || entry.size() != 2 || !entry[0].is_number_integer() ||
        !entry[1].is_number_integer())
        return false;
    // Both numbers are checked at 64 bits, before the casts, so a large value cannot be narrowed
    // into one that looks valid.
    const auto result = entry[0].get<std::int64_t>();
    const auto level = entry[1].get<std::int64_t>();
    if (result < 0 || result > 2 || level < LevelManager::MIN_LEVEL ||
        level > LevelManager::MAX_LEVEL)
        return false;
    match.result = static_cast<RefereeResult>(result);
    match.level = static_cast<int>(level);
    return true;
}

}  // namespace

void MatchStatistics::record(RefereeResult result, int levelPlayed, int levelAfter,
                             double seconds) {
    switch (result) {
        case RefereeResult::PlayerIsWin:
            won_ = oneMore(won_);
            winStreak_ = oneMore(winStreak_);
            lossStreak_ = 0;
            // Taken after the streak has grown, so the match just won counts: a best of 4 and a
            // streak going from 4 to 5 give 5.
            bestWinStreak_ = std::max(bestWinStreak_, winStreak_);
            break;
        case RefereeResult::PlayerIsLose:
            lost_ = oneMore(lost_);
            lossStreak_ = oneMore(lossStreak_);
            winStreak_ = 0;
            longestLossStreak_ = std::max(longestLossStreak_, lossStreak_);
            break;
        case RefereeResult::Draw:
            drawn_ = oneMore(drawn_);
            break;
    }
    levelPlayed = clampLevel(levelPlayed);
    // The level after the match counts at once: a win at level 4 that leads to level 5 makes the
    // highest 5, while the kept result below still says 4.
    highestLevel_ = std::max({highestLevel_, levelPlayed, clampLevel(levelAfter)});
    // A zero, negative or non-finite duration leaves the time as it was; the match itself is still
    // recorded.
    if (std::isfinite(seconds) && seconds > 0.0)
        secondsPlayed_ += seconds;
    // One result goes in and at most one comes out, so the list holds no more than kKeptResults:
    // the 1001st match drops the oldest.
    recent_.push_back({result, levelPlayed});
    if (recent_.size() > kKeptResults)
        recent_.pop_front();
}

long long MatchStatistics::played() const {
    long long total = won_;
    // The room left is compared before adding, so the sum cannot overflow; this relies on the
    // counts not being negative. With won_ at LLONG_MAX and 5 lost, 5 is more than the 0 left and
    // the total stays at LLONG_MAX.
    for (long long part : {lost_, drawn_})
        total = part > LLONG_MAX - total ? LLONG_MAX : total + part;
    return total;
}

double MatchStatistics::winRate() const {
    const long long total = played();
    // Draws count as played: 3 won, 1 lost and 2 drawn give 3 / 6 = 0.5.
    return total > 0 ? static_cast<double>(won_) / static_cast<double>(total) : 0.0;
}

std::vector<int> MatchStatistics::levelHistory(std::size_t count) const {
    // Subtracts only when there are more results than asked for, since an unsigned difference
    // would wrap. With 250 kept and 100 asked for, it starts at index 150; with 40 kept, at 0.
    const std::size_t first = recent_.size() > count ? recent_.size() - count : 0;
    std::vector<int> levels;
    levels.reserve(recent_.size() - first);
    for (std::size_t i = first; i < recent_.size(); ++i)
        levels.push_back(recent_[i].level);
    return levels;
}

std::vector<MatchStatistics::LevelRate> MatchStatistics::winRateByLevel() const {
    // The map's key order gives the lowest level first, and a level gets an entry, starting from
    // zero counts, only when a kept result was played there.
    std::map<int, LevelRate> byLevel;
    for (const Match& match : recent_) {
        LevelRate& rate = byLevel[match.level];
        rate.level = match.level;
        ++rate.played;
        if (match.result == RefereeResult::PlayerIsWin)
            ++rate.won;
    }
    std::vector<LevelRate> rates;
    rates.reserve(byLevel.size());
    for (const auto& [level, rate] : byLevel)
        rates.push_back(rate);
    return rates;
}

// The recent results are written as text straight away: as a document they would take some
// eighty bytes each for every save, a thousand of them.
std::string MatchStatistics::toText() const {
    const nlohmann::json totals = {{"won", won_},
                                   {"lost", lost_},
                                   {"drawn", drawn_},
                                   {"winStreak", winStreak_},
                                   {"lossStreak", lossStreak_},
                                   {"bestWinStreak", bestWinStreak_},
                                   {"longestLossStreak", longestLossStreak_},
                                   {"highestLevel", highestLevel_},
                                   {"secondsPlayed", secondsPlayed_}};
    std::string text = totals.dump();
    text.pop_back();  // the closing brace: the recent results go in before it
    // Room for the text still to come: the opening and closing pieces take 14 characters, and the
    // longest entry, such as "[1,100],", takes 8.
    text.reserve(text.size() + 16 + recent_.size() * 9);
    text += ",\"recent\":[";
    for (const Match& match : recent_) {
        text += '[';
        text += std::to_string(static_cast<int>(match.result));
        text += ',';
        text += std::to_string(match.level);
        text += "],";
    }
    // JSON allows no comma after the last entry. With no results the last character is the opening
    // bracket, which must stay.
    if (!recent_.empty())
        text.pop_back();
    text += "]}\n";
    return text;
}

MatchStatistics MatchStatistics::fromJson(const nlohmann::ordered_json& document, int& problems) {
    MatchStatistics read;
    if (!document.is_object()) {
        ++problems;
        return read;
    }
    read.won_ = countAt<long long>(document, "won", LLONG_MAX, problems);
    read.lost_ = countAt<long long>(document, "lost", LLONG_MAX, problems);
    read.drawn_ = countAt<long long>(document, "drawn", LLONG_MAX, problems);
    read.winStreak_ = countAt<int>(document, "winStreak", INT_MAX, problems);
    read.lossStreak_ = countAt<int>(document, "lossStreak", INT_MAX, problems);
    // The best streak cannot be shorter than the current one: a stored streak of 7 with a best of
    // 4 reads as a best of 7. The losses below follow the same rule.
    read.bestWinStreak_ =
        std::max(read.winStreak_, countAt<int>(document, "bestWinStreak", INT_MAX, problems));
    read.longestLossStreak_ =
        std::max(read.lossStreak_, countAt<int>(document, "longestLossStreak", INT_MAX, problems));
    // Limited only from above, not through clampLevel, because 0 is a real value here: no match
    // yet.
    read.highestLevel_ = std::min(countAt<int>(document, "highestLevel", INT_MAX, problems),
                                  LevelManager::MAX_LEVEL);
    read.secondsPlayed_ = secondsAt(document, "secondsPlayed", problems);
    const auto recent = document.find("recent");
    // Without a list of recent results, the totals already read are still returned; the same goes
    // for a value that is not a list, which adds one problem.
    if (recent == document.end())
        return read;
    if (!recent->is_array()) {
        ++problems;
        return read;
    }
    // Keeps the newest results, which are at the end: from a list of 1200, reading starts at index
    // 200.
    const std::size_t first = recent->size() > kKeptResults ? recent->size() - kKeptResults : 0;
    for (std::size_t i = first; i < recent->size(); ++i) {
        Match match;
        // A bad entry costs only itself; those after it are still read, in their order.
        if (readMatch((*recent)[i], match))
            read.recent_.push_back(match);
        else
            ++problems;
    }
    return read;
}

}  // namespace brisko
