// The statistics panel, on the root of each copy of "Prefabs/Statistics": the record in figures,
// the level over the last matches and the win rate at each level, and a reset behind a question.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vec.h"
#include "engine/ui/Widgets.h"
#include "screens/BarChart.h"
#include "table/DialogCanvasPanel.h"

namespace brisko {

// Opens itself when it is created, filled from the stored record, and destroys its copy when it
// has closed.
class StatisticsManager : public engine::Cloneable<StatisticsManager>, public DialogCanvasPanel {
  public:
    static constexpr float kAnimationTime = 0.2f;
    static constexpr engine::Vec3 kShownScale{1.0f, 1.0f, 1.0f};
    static constexpr engine::Vec3 kHiddenScale{0.0f, 0.0f, 0.0f};
    // The levels' picture is scaled to the highest level it shows, at least this one.
    static constexpr int kLeastLevelScale = 5;

    // Set by the template.
    engine::Ref<engine::Button> BackButton;
    engine::Ref<engine::Button> OkButton;
    engine::Ref<engine::Button> ResetButton;
    engine::Ref<engine::SceneObject> DialogImage;
    engine::Ref<engine::TextLabel> ValuesText;
    engine::Ref<BarChart> LevelChart;
    engine::Ref<engine::TextLabel> LevelScaleText;
    engine::Ref<BarChart> RateChart;
    engine::Ref<engine::TextLabel> FirstLevelText;
    engine::Ref<engine::TextLabel> LastLevelText;

    void onCreate() override;
    void CloseByBackKey() override { hide(); }
    void remapRefs(const engine::CloneMap& map) override;

    // Fills the figures and both pictures from the stored record.
    void refresh();
    void hide();
    // Asks first, in a YesNo dialog over the panel; Yes empties the record.
    void askToReset();

  private:
    void showLevels();
    void showRates();

    engine::Ref<engine::OpacityGroup> panelOpacity_;
    // A close request while closing is ignored: the copy is destroyed once.
    bool isClosing_ = false;
};

}  // namespace brisko
