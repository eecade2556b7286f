// Keyboard play for desktop players: 1 to 4 choose a stage, the arrow keys swipe it towards the
// left or right lead as drawn, Space touches a shown Brisko panel. It plays through the same
// swipe and touch operations as the pointer. While a panel is open on the dialog canvas the
// keys are the panel's (its focus), and the table takes none of them.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace brisko {

class GameManager;
class Stage;

class KeyboardPlay : public engine::Component {
  public:
    // Set by the scene.
    engine::Ref<brisko::GameManager> GameManager;

    void onFrame() override;

  private:
    bool isPanelOpen() const;
    void takeKeys();
    void select(int index);
    void swipeTowards(bool right);
    void touchBriskoPanel();

    int selected_ = 0;
    bool marked_ = false;  // a key chose or swiped a stage: the marker shows it while playing
};

}  // namespace brisko
