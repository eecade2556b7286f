// What the table asks of the opponent character: her reactions to the match.
#pragma once

#include "table/RefereeResult.h"

namespace brisko {

class CharacterReactions {
  public:
    virtual ~CharacterReactions() = default;
    virtual void Result(RefereeResult result) = 0;
    virtual void Brisko() = 0;
    virtual void Angry() = 0;
};

}  // namespace brisko
