// The banner at the top of the screen: one banner view for the whole run, made by the first
// banner component and never hidden, destroyed or reloaded.
#pragma once

#include <string>

#include "engine/ads/PrimaryAds.h"
#include "engine/core/Component.h"

namespace brisko {

class AdsBanner : public engine::Component {
  public:
    void onCreate() override { Request(); }

    static engine::BannerView* bannerView() { return bannerView_; }
    static void resetForTests() { bannerView_ = nullptr; }

  private:
    void Request();
    void HandleOnAdLoaded();
    void HandleOnAdFailedToLoad(std::string message);
    void HandleOnAdOpened();
    void HandleOnAdClosed();
    void HandleOnAdLeavingApplication();

    // Class-wide; the network owns the view for as long as it runs.
    static inline engine::BannerView* bannerView_ = nullptr;
};

}  // namespace brisko
