// Starts the video advert network with the game identifier, once at launch before the scene;
// nothing waits for the result.
#pragma once

namespace brisko {

class InitVideoNetworkAds {
  public:
    static void OnLaunch();
};

}  // namespace brisko
