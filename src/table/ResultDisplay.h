// What the match cycle asks of the result panel between matches.
#pragma once

#include "table/RefereeResult.h"

namespace brisko {

class ResultDisplay {
  public:
    virtual ~ResultDisplay() = default;
    virtual void SetResult(RefereeResult result) = 0;
    virtual void SetResultText(int oldLevel) = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
};

}  // namespace brisko
