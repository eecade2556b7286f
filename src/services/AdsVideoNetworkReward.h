// The video network's provider of its "rewardedVideo" placement: a video watched for a reward.
#pragma once

#include "services/AdsVideoNetwork.h"

namespace brisko {

class AdsVideoNetworkReward : public AdsVideoNetwork {
  public:
    std::string ZoneId() const override { return "rewardedVideo"; }

  private:
    const char* name() const override { return "AdsVideoNetworkReward"; }
};

}  // namespace brisko
