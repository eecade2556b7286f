// The computer opponent: plays its stage cards onto the leads after a reaction time.
#pragma once

#include "engine/core/Ref.h"
#include "util/SingletonBehaviour.h"

namespace brisko {

class GameManager;
class Lead;
class Stage;

class OpponentManager : public SingletonBehaviour<OpponentManager> {
  public:
    // Set by the scene.
    engine::Ref<brisko::GameManager> GameManager;

    engine::Routine onStart() override;

  private:
    bool ChooseMove();

    Stage* movableStage = nullptr;
    Lead* movableLead = nullptr;
    bool playerCanMoveToLead = false;
    float latency = 0.0f;
};

}  // namespace brisko
