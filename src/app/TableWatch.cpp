// Panel changes, label texts and state dumps for the trace.
#include "app/TableWatch.h"

#include "engine/storage/Settings.h"
#include "engine/ui/Widgets.h"
#include "table/CardsOwner.h"
#include "table/GameManager.h"
#include "table/LevelManager.h"

namespace brisko {

TableWatch::TableWatch(engine::Engine& engine, const TableScene& table)
    : table_(table), lastShown_(table.piles().size(), false) {
    for (engine::TextLabel* label : table.labels()) {
        const std::string name = label->sceneObject().name();
        label->onTextChanged = [name](const std::string& text) {
            engine::Trace::emit("text", {{"object", name}, {"text", text}});
        };
    }
    engine.onPhase(engine::FramePhase::Render, [this] { endOfFrame(); });
}

// Compares flags, so that a frame in which nothing changed builds no names.
void TableWatch::endOfFrame() {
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
            {"level", LevelManager::Level()},
            {"win_count", engine::Settings::getInt(LevelManager::KEY_WIN_COUNT, 0)},
            {"lose_count", engine::Settings::getInt(LevelManager::KEY_LOSE_COUNT, 0)}};
}

}  // namespace brisko
