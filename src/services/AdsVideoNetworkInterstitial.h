// The video network's provider of its "video" placement: a video the player may skip.
#pragma once

#include "services/AdsVideoNetwork.h"

namespace brisko {

class AdsVideoNetworkInterstitial : public AdsVideoNetwork {
  public:
    std::string ZoneId() const override { return "video"; }

  private:
    const char* name() const override { return "AdsVideoNetworkInterstitial"; }
};

}  // namespace brisko
