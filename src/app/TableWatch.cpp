// Panel changes, label texts and state dumps for the trace.
#include "app/TableWatch.h"

#include <algorithm>

#include "character/AnimeManager.h"
#include "character/HintManager.h"
#include "engine/anim/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/storage/Settings.h"
#include "engine/ui/Widgets.h"
#include "screens/AdsButton.h"
#include "screens/ResultManager.h"
#include "services/RemoteSettingsValue.h"
#include "table/CardsOwner.h"
#include "table/GameManager.h"
#include "table/HintPanel.h"
#include "table/LevelManager.h"
#include "table/Stage.h"
#include "table/StatisticsStore.h"

namespace brisko {

TableWatch::TableWatch(engine::Engine& engine, const TableScene& table)
    : table_(table), lastShown_(table.piles().size(), false) {
    // Every label with a name in the scene, whenever it was made; templates are not played.
    engine::TextLabel::setChangeWatcher([scene = &engine.scene()](const engine::TextLabel& label) {
        const std::string& name = label.sceneObject().name();
        if (!name.empty() && &label.sceneObject().scene() == scene)
            engine::Trace::emit("text", {{"object", name}, {"text", label.text()}});
    });
    for (const auto& panel : table.hintManager().HintPanels) {
        for (const auto& [name, pile] : table.piles())
            if (panel->Stage.get() == pile)
                hints_.push_back({name, &panel->sceneObject()});
    }
    engine.onPhase(engine::FramePhase::Render, [this] { endOfFrame(); });
}

TableWatch::~TableWatch() {
    engine::TextLabel::setChangeWatcher(nullptr);
}

void TableWatch::endOfFrame() {
    traceBriskoPanels();
    traceHints();
    traceResultPanel();
    traceDialogCanvas();
}

// Compares flags, so that a frame in which nothing changed builds no names.
void TableWatch::traceBriskoPanels() {
    const auto& piles = table_.piles();
    bool changed = false;
    for (std::size_t i = 0; i < piles.size(); ++i) {
        const bool shown = piles[i].second->isBriskoPanelShown();
        changed = changed || shown != lastShown_[i];
        lastShown_[i] = shown;
    }
    if (!changed)
        return;
    std::vector<std::string> names;
    for (std::size_t i = 0; i < piles.size(); ++i)
        if (lastShown_[i])
            names.push_back(piles[i].first);
    engine::Trace::emit("brisko_panels", {{"piles", names}});
}

void TableWatch::traceHints() {
    if (changed(hints_))
        engine::Trace::emit("hints", {{"piles", shownPiles(hints_)}});
}

bool TableWatch::changed(std::vector<Shown>& panels) {
    bool any = false;
    for (Shown& panel : panels) {
        const bool shown = panel.panel->isActiveSelf();
        any = any || shown != panel.shown;
        panel.shown = shown;
    }
    return any;
}

std::vector<std::string> TableWatch::shownPiles(const std::vector<Shown>& panels) {
    std::vector<std::string> names;
    for (const Shown& panel : panels)
        if (panel.shown)
            names.push_back(panel.pile);
    return names;
}

void TableWatch::tracePanel(const std::string& name, bool opened) {
    engine::Trace::emit("panel", {{"name", name}, {"event", opened ? "opened" : "closed"}});
}

// Open while its layer is on: from the start of the slide-in to the end of the slide-out.
void TableWatch::traceResultPanel() {
    const engine::Layer* canvas = table_.resultManager().ResultCanvas.get();
    const bool open = canvas && canvas->enabled;
    if (open == resultPanelOpen_)
        return;
    resultPanelOpen_ = open;
    tracePanel(canvas->sceneObject().name(), open);
}

// A copy under the dialog canvas opens when it appears there and closes when it is destroyed
// (or leaves the canvas); closings are traced before openings.
void TableWatch::traceDialogCanvas() {
    const engine::SceneObject* canvas = table_.gameManager().DialogCanvasTransform.get();
    const auto isChild = [canvas](const engine::SceneObject* object) {
        return object && canvas && object->parent() == canvas;
    };
    std::erase_if(dialogPanels_, [&](const OpenPanel& panel) {
        if (isChild(panel.object.get()))
            return false;
        tracePanel(panel.name, false);
        return true;
    });
    if (!canvas)
        return;
    for (engine::SceneObject* child : canvas->children()) {
        const bool known =
            std::any_of(dialogPanels_.begin(), dialogPanels_.end(),
                        [child](const OpenPanel& p) { return p.object.get() == child; });
        if (known)
            continue;
        dialogPanels_.push_back({child, child->name()});
        tracePanel(child->name(), true);
    }
}

engine::Trace::Fields TableWatch::state() const {
    engine::Trace::Fields piles = engine::Trace::Fields::object();
    for (const auto& [name, pile] : table_.piles()) {
        auto cards = engine::Trace::Fields::array();
        for (const Card* card : pile->snapshot())
            cards.push_back({card->Number, card->Suit, !card->isBack()});
        piles[name] = std::move(cards);
    }
    const GameManager& gm = table_.gameManager();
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
    if (const engine::SceneObject* canvas = table_.gameManager().DialogCanvasTransform.get())
        for (const engine::SceneObject* child : canvas->children())
            names.push_back(child->name());
    return names;
}

// The state her first layer plays or fades into, by its name; null before her state machine
// is bound.
engine::Trace::Fields TableWatch::animState() const {
    const engine::Animator* animator = AnimeManager::boundStateMachine();
    if (!animator || animator->layerCount() == 0)
        return nullptr;
    const engine::AnimatorLayer& layer = animator->controller()->layers.front();
    const int state = layer.indexOf(animator->currentStateHash(0));
    if (state < 0)
        return nullptr;
    return layer.states[static_cast<std::size_t>(state)].name;
}

}  // namespace brisko
