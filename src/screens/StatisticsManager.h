// The statistics panel, on the root of each copy of "Prefabs/Statistics": the record in figures,
// the level over the last matches and the win rate at each level, and a reset behind a question.
#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/Widgets.h"
#include "screens/AnimatedPanel.h"
#include "screens/BarChart.h"

namespace brisko {

// Opens itself when it is created, filled from the stored record, and destroys its copy when it
// has closed.
class StatisticsManager : public engine::Cloneable<StatisticsManager, AnimatedPanel> {
  public:
    // The levels' picture is scaled to the highest level it shows, at least this one.
    static constexpr int kLeastLevelScale = 5;

    // Set by the template, with the back and OK buttons and the picture.
    engine::Ref<engine::Button> ResetButton;
    engine::Ref<engine::TextLabel> ValuesText;
    engine::Ref<BarChart> LevelChart;
    engine::Ref<engine::TextLabel> LevelScaleText;
    engine::Ref<BarChart> RateChart;
    engine::Ref<engine::TextLabel> FirstLevelText;
    engine::Ref<engine::TextLabel> LastLevelText;

    void onCreate() override;
    void remapRefs(const engine::CloneMap& map) override;

    // Fills the figures and both pictures from the stored record.
    void refresh();
    // Asks first, in a YesNo dialog over the panel; Yes empties the record.
    void askToReset();

  private:
    void showLevels();
    void showRates();
};

}  // namespace brisko
