// The primary network's rewarded video, through the network's one shared object.
#pragma once

#include <string>

#include "engine/ads/PrimaryAds.h"
#include "services/AdsBase.h"

namespace brisko {

class AdsPrimaryReward : public AdsBase {
  public:
    void Show() override;
    bool IsReady() override;

    // The network's, not the provider's.
    engine::RewardedVideoAd* RewardBasedVideo = nullptr;

  protected:
    void Init() override;
    void Request() override;

  private:
    void HandleRewardBasedVideoLoaded();
    void HandleRewardBasedVideoFailedToLoad(std::string message);
    void HandleRewardBasedVideoOpened();
    void HandleRewardBasedVideoStarted();
    void HandleRewardBasedVideoRewarded(engine::Reward reward);
    void HandleRewardBasedVideoClosed();
    void HandleRewardBasedVideoLeftApplication();
};

}  // namespace brisko
