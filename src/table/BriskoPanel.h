// The touchable Brisko panel over a player pile, shown when nobody can move.
#pragma once

#include "engine/input/PointerEvents.h"
#include "table/RotatePanel.h"

namespace brisko {

class CardsOwner;

class BriskoPanel : public RotatePanel, public engine::PointerDownHandler {
  public:
    // Set by the scene: the pile under the panel.
    engine::Ref<brisko::CardsOwner> CardsOwner;

    // Acts when the touch goes down, not at its release.
    void onPointerDown(engine::PointerGesture& event) override;
};

}  // namespace brisko
