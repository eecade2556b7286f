// A marker over a player stage that could play, shown when the player has been idle a while.
#pragma once

#include "table/RotatePanel.h"

namespace brisko {

class Stage;

class HintPanel : public RotatePanel {
  public:
    // Set by the scene: the stage the panel marks.
    engine::Ref<brisko::Stage> Stage;

    // Shown only when `isActive` and the stage's card fits a lead.
    void SetActive(bool isActive);
};

}  // namespace brisko
