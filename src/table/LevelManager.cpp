// Level, streaks and latencies.
#include "table/LevelManager.h"

#include <climits>

#include "engine/storage/Settings.h"
#include "util/FastString.h"

namespace brisko {

namespace {
// Keeps the level and the win and loss streaks in static caches over stored settings, and derives
// the opponent's latency from the level. A getter reads the setting only while its cache holds the
// not-set mark; a setter writes cache and setting together, so later reads need no lookup.
// SetResult drives the changes: Win and Lose lengthen one streak, clear the other and move the
// level after three in a row.
int loadOnce(int& cache, int notSet, const char* key, int fallback) {
    if (cache == notSet)
        cache = engine::Settings::getInt(key, fallback);
    return cache;
}

void store(int& cache, const char* key, int value) {
    cache = value;
    engine::Settings::setInt(key, value);
}

// A streak read from an edited file may already be at the largest count; it stays there.
int oneMore(int count) {
    return count < INT_MAX ? count + 1 : count;
}
}  // namespace

int LevelManager::Level() {
    return loadOnce(level, NOT_SET_LEVEL, KEY_LEVEL, DEFAULT_LEVEL);
}
void LevelManager::SetLevel(int value) {
    store(level, KEY_LEVEL, value);
}

int LevelManager::WinCount() {
    return loadOnce(winCount, NOT_SET_WIN_COUNT, KEY_WIN_COUNT, DEFAULT_WIN_COUNT);
}
void LevelManager::SetWinCount(int value) {
    store(winCount, KEY_WIN_COUNT, value);
}

int LevelManager::LoseCount() {
    return loadOnce(loseCount, NOT_SET_LOSE_COUNT, KEY_LOSE_COUNT, DEFAULT_LOSE_COUNT);
}
void LevelManager::SetLoseCount(int value) {
    store(loseCount, KEY_LOSE_COUNT, value);
}

const std::map<int, float>& LevelManager::LeadLatencies() {
    if (!leadLatencies) {
        leadLatencies.emplace();
        // Each level waits 7.5% less than the one before: 3.0 s at level 1, 2.775 s at level 2,
        // about 1.49 s at level 10.
        float latency = 3.0f;
        for (int l = MIN_LEVEL; l <= MAX_LEVEL; ++l) {
            (*leadLatencies)[l] = latency;
            latency *= 0.925f;
        }
    }
    return *leadLatencies;
}

float LevelManager::LeadLatency() {
    const auto& table = LeadLatencies();
    // A level outside the table can only come from an edited settings file: use the nearest
    // end of the table rather than failing.
    auto it = table.find(Level());
    if (it != table.end())
        return it->second;
    return Level() < MIN_LEVEL ? table.begin()->second : table.rbegin()->second;
}

void LevelManager::SetResult(RefereeResult result) {
    switch (result) {
        case RefereeResult::PlayerIsWin:
            Win();
            break;
        case RefereeResult::PlayerIsLose:
            Lose();
            break;
        // A draw leaves the level and both streaks as they were.
        case RefereeResult::Draw:
            break;
    }
}

void LevelManager::Win() {
    SetWinCount(oneMore(WinCount()));
    SetLoseCount(0);
    if (WinCount() < LEVEL_UP_LIMIT)
        return;
    // Checked before the streak is cleared: at level 100 the wins go on counting, so a fourth in a
    // row reads "4 wins". Below that, the third win clears the streak and the next level starts
    // from none.
    if (Level() >= MAX_LEVEL)
        return;
    SetWinCount(0);
    SetLevel(Level() + 1);
}

void LevelManager::Lose() {
    SetLoseCount(oneMore(LoseCount()));
    SetWinCount(0);
    if (LoseCount() < LEVEL_DOWN_LIMIT)
        return;
    // At level 1 the losses likewise go on counting instead of starting over.
    if (Level() <= MIN_LEVEL)
        return;
    SetLoseCount(0);
    SetLevel(Level() - 1);
}

const std::string& LevelManager::WinsAndLosses() {
    // This one buffer is rewritten by every call, so a caller must copy the text to keep it.
    static FastString text(16);
    const int wins = WinCount();
    const int losses = LoseCount();
    if (wins == 1) {
        text.Set(std::string_view("1 win"));
    } else if (wins >= 2) {
        text.Set(wins, u" wins");
    } else if (losses == 1) {
        text.Set(std::string_view("1 loss"));
    } else if (losses >= 2) {
        text.Set(losses, u" losses");
    } else {
        text.Clear();
    }
    return text.Utf8();
}

void LevelManager::resetForTests() {
    level = NOT_SET_LEVEL;
    winCount = NOT_SET_WIN_COUNT;
    loseCount = NOT_SET_LOSE_COUNT;
}

}  // namespace brisko
