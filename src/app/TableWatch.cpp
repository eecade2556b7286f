// The state dump for the trace.
#include "app/TableWatch.h"

#include "character/AnimeManager.h"
#include "engine/anim/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/storage/Settings.h"
#include "screens/AdsButton.h"
#include "screens/ResultManager.h"
#include "services/RemoteSettingsValue.h"
#include "table/CardsOwner.h"
#include "table/GameManager.h"
#include "table/LevelManager.h"
#include "table/StatisticsStore.h"

namespace brisko {

// Builds the whole event body in one pass: piles first, then flags from the game manager, then the
// helpers' parts. A part with nothing to show still keeps its key, as an empty list or a null, so
// a reader of the trace finds the same top-level keys in each dump.
engine::Trace::Fields TableWatch::state() const {
    // Created as an object so that a table without piles gives {} and not null.
    engine::Trace::Fields piles = engine::Trace::Fields::object();
    for (const auto& [name, pile] : table_.piles()) {
        // An empty pile stays in the dump as [].
        auto cards = engine::Trace::Fields::array();
        // Each card is a three-element array read by position, the last element telling whether it
        // lies face up: a card with Number 7 whose isBack() is false starts with 7 and ends with
        // true.
        for (const Card* card : pile->snapshot())
            cards.push_back({card->Number, card->Suit, !card->isBack()});
        piles[name] = std::move(cards);
    }
    const GameManager& gm = table_.gameManager();
    // The JSON library makes an object from a braced list only when each element is a pair
    // starting with a string. An entry with a third element would turn the whole dump into an
    // array.
    return {{"piles", piles},
            {"IsGame", gm.IsGame},
            {"IsShowBriskoPanels", gm.IsShowBriskoPanels()},
            {"IsShowHints", gm.IsShowHints()},
            {"IsShowResult", gm.IsShowResult()},
            {"panels", dialogCanvasPanels()},
            {"UseAds", table_.resultManager().AdsButton->UseAds()},
            {"level", LevelManager::Level()},
            {"win_count", engine::Settings::getInt(LevelManager::KEY_WIN_COUNT, 0)},
            {"lose_count", engine::Settings::getInt(LevelManager::KEY_LOSE_COUNT, 0)},
            {"anim_state", animState()},
            {"HasAdvantage", table_.animeManager().GetBool(AnimeManager::ValueKey::HasAdvantage)},
            {"sleeping", table_.animeManager().IsOn},
            {"remote",
             {{RemoteSettingsValue::kAdsDisplayFrequencyKey,
               RemoteSettingsValue::AdsDisplayFrequency()},
              {RemoteSettingsValue::kAdsIntervalSecondsKey,
               engine::Trace::number(RemoteSettingsValue::AdsIntervalSeconds())},
              {RemoteSettingsValue::kTryAgainSoundLimitCountKey,
               RemoteSettingsValue::TryAgainSoundLimitCount()},
              {RemoteSettingsValue::kSecondsToSleepKey, RemoteSettingsValue::SecondsToSleep()}}},
            {"settings", engine::Settings::values()},
            {"statistics", statisticsState()}};
}

// What the statistics panel shows: the figures and what its two pictures draw.
engine::Trace::Fields TableWatch::statisticsState() {
    const MatchStatistics& statistics = StatisticsStore::current().statistics();
    auto rates = engine::Trace::Fields::array();
    // Read by position too: a level 3 played 5 times and won twice is [3, 5, 2].
    for (const MatchStatistics::LevelRate& rate : statistics.winRateByLevel())
        rates.push_back({rate.level, rate.played, rate.won});
    return {{"played", statistics.played()},
            {"won", statistics.won()},
            {"lost", statistics.lost()},
            {"drawn", statistics.drawn()},
            {"win_rate", statistics.winRate()},
            {"best_win_streak", statistics.bestWinStreak()},
            {"longest_loss_streak", statistics.longestLossStreak()},
            {"highest_level", statistics.highestLevel()},
            {"seconds_played", statistics.secondsPlayed()},
            {"level_history", statistics.levelHistory()},
            {"levels_played", rates}};
}

// The names of the copies on the dialog canvas, in their order there.
engine::Trace::Fields TableWatch::dialogCanvasPanels() const {
    auto names = engine::Trace::Fields::array();
    // Without a canvas the list stays empty. Only direct children are named, and equal names are
    // repeated.
    if (const engine::SceneObject* canvas = table_.gameManager().DialogCanvasTransform.get())
        for (const engine::SceneObject* child : canvas->children())
            names.push_back(child->name());
    return names;
}

// The state her first layer plays or fades into, by its name; null before her state machine
// is bound.
engine::Trace::Fields TableWatch::animState() const {
    const engine::Animator* animator = AnimeManager::boundStateMachine();
    // Leaves before front() is reached; the nullptr becomes a JSON null.
    if (!animator || animator->layerCount() == 0)
        return nullptr;
    const engine::AnimatorLayer& layer = animator->controller()->layers.front();
    // Layer 0 here must be the same layer as front() above, since the hash is looked up among that
    // layer's states.
    const int state = layer.indexOf(animator->currentStateHash(0));
    // A negative index means the hash matches no state; cast to size_t below, it would point far
    // past the end.
    if (state < 0)
        return nullptr;
    return layer.states[static_cast<std::size_t>(state)].name;
}

}  // namespace brisko
