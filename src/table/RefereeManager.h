// The referee: ends a match in the first frame in which a side has no card left.
#pragma once

#include "engine/core/Ref.h"
#include "table/RefereeResult.h"
#include "util/SingletonBehaviour.h"

namespace brisko {

class GameManager;

class RefereeManager : public SingletonBehaviour<RefereeManager> {
  public:
    using Result = RefereeResult;

    // Set by the scene.
    engine::Ref<brisko::GameManager> GameManager;

    engine::Routine onStart() override;

  private:
    engine::Routine Idle();
    engine::Routine Active();

    bool playerHasCards = false;
    bool opponentHasCards = false;
};

}  // namespace brisko
