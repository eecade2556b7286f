// Filling, opening and closing the statistics panel, and its reset.
#include "screens/StatisticsManager.h"

#include <algorithm>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/SceneObject.h"
#include "screens/DialogManager.h"
#include "screens/StatisticsText.h"
#include "table/StatisticsStore.h"

namespace brisko {

// Shows the stored record as text and two bar charts, and lets the player erase it. Everything
// drawn comes from StatisticsStore through refresh(), which runs on creation and again after a
// reset. It runs before the base class's onCreate, so the panel is already filled when its opening
// begins.
void StatisticsManager::onCreate() {
    if (ResetButton)
        ResetButton->clicked.addListener(this, &StatisticsManager::askToReset);
    refresh();
    AnimatedPanel::onCreate();
}

void StatisticsManager::refresh() {
    const MatchStatistics& statistics = StatisticsStore::current().statistics();
    if (ValuesText)
        ValuesText->setText(
            StatisticsText::values(statistics, engine::Application::systemLanguage()));
    showLevels();
    showRates();
}

void StatisticsManager::showLevels() {
    const std::vector<int> levels = StatisticsStore::current().statistics().levelHistory();
    // The floor keeps low levels from filling the chart: levels 2, 3 and 4 are drawn at 0.4, 0.6
    // and 0.8 of a top of 5, while a highest level of 8 becomes the top itself. The empty case is
    // split off because max_element would return end(), which must not be dereferenced.
    const int top = std::max(kLeastLevelScale,
                             levels.empty() ? 0 : *std::max_element(levels.begin(), levels.end()));
    std::vector<float> heights;
    for (int level : levels)
        heights.push_back(static_cast<float>(level) / static_cast<float>(top));
    if (LevelChart)
        LevelChart->show(heights);
    if (LevelScaleText)
        LevelScaleText->setText(levels.empty() ? std::string() : StatisticsText::level(top));
}

void StatisticsManager::showRates() {
    const auto rates = StatisticsStore::current().statistics().winRateByLevel();
    std::vector<float> heights;
    // Both counts are converted before dividing, as integer division would turn 3 wins in 4 into 0
    // instead of 0.75.
    for (const MatchStatistics::LevelRate& rate : rates)
        heights.push_back(static_cast<float>(rate.won) / static_cast<float>(rate.played));
    if (RateChart)
        RateChart->show(heights);
    if (FirstLevelText)
        FirstLevelText->setText(rates.empty() ? std::string()
                                              : StatisticsText::level(rates.front().level));
    // With a single level the first label already names it, so this one stays empty.
    if (LastLevelText)
        LastLevelText->setText(rates.size() < 2 ? std::string()
                                                : StatisticsText::level(rates.back().level));
}

void StatisticsManager::askToReset() {
    engine::SceneObject* canvas = sceneObject().parent();
    // The dialog goes under the panel's own parent, beside the panel, and a panel that is already
    // closing opens none.
    DialogManager* dialog = canvas && !isClosing() ? DialogManager::Instantiate(*canvas) : nullptr;
    if (!dialog)
        return;
    // The panel may be gone when the answer comes: Yes still empties the record, and only the
    // redraw depends on the panel.
    engine::Ref<StatisticsManager> self = this;
    dialog->Show(DialogManager::Mode::YesNo, [self](DialogManager::ButtonKind kind) {
        if (kind != DialogManager::ButtonKind::Yes)
            return;
        StatisticsStore::current().reset();
        if (self)
            self->refresh();
    });
    // The mode's own text names the mode; the question replaces it before anything is drawn.
    if (dialog->DialogText)
        dialog->DialogText->setText(
            std::string(StatisticsText::resetQuestion(engine::Application::systemLanguage())));
}

// Points a copy's references at its own widgets by way of the clone map. A new Ref member set by
// the template needs its line here too.
void StatisticsManager::remapRefs(const engine::CloneMap& map) {
    AnimatedPanel::remapRefs(map);
    ResetButton.remap(map);
    ValuesText.remap(map);
    LevelChart.remap(map);
    LevelScaleText.remap(map);
    RateChart.remap(map);
    FirstLevelText.remap(map);
    LastLevelText.remap(map);
}

}  // namespace brisko
