// What the table asks of an idle timer (hints, the character's sleep): start counting again.
#pragma once

namespace brisko {

class IdleTimer {
  public:
    virtual ~IdleTimer() = default;
    virtual void Reset() = 0;
};

}  // namespace brisko
