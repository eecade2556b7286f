// The hint timer: after more than five seconds of a match without a move, shows the hint
// panels over the player's stages that can play.
#pragma once

#include <vector>

#include "character/TimerManager.h"
#include "engine/core/Ref.h"

namespace brisko {

class GameManager;
class HintPanel;

class HintManager : public TimerManager {
  public:
    // Set by the scene.
    engine::Ref<brisko::GameManager> GameManager;
    std::vector<engine::Ref<HintPanel>> HintPanels;

  protected:
    // During a match, while the Brisko panels are hidden.
    bool IsActive() const override;
    float WaitTime() const override { return 5.0f; }
    engine::Routine Init() override;
    void OnChange(bool isOn) override;
};

}  // namespace brisko
