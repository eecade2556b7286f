// Starts the analytics service at launch: checks its dependencies and, when they are there,
// switches collection on.
#pragma once

namespace brisko {

class InitAnalytics {
  public:
    static void OnLaunch();
};

}  // namespace brisko
