// Starts the primary advert network with the application identifier, once at launch before the
// scene; nothing waits for the result.
#pragma once

namespace brisko {

class InitPrimaryAds {
  public:
    static void OnLaunch();
};

}  // namespace brisko
