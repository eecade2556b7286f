// What the back key does, where one is set, instead of quitting at once: asks the player first.
#pragma once

namespace brisko {

class QuitQuestion {
  public:
    virtual ~QuitQuestion() = default;
    // Quits later, if the player says so.
    virtual void AskToQuit() = 0;
};

}  // namespace brisko
