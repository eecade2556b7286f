// The primary network's interstitial: a new advert object for every request, the previous one
// destroyed first.
#pragma once

#include <memory>
#include <string>

#include "engine/ads/PrimaryAds.h"
#include "services/AdsBase.h"

namespace brisko {

class AdsPrimaryInterstitial : public AdsBase {
  public:
    void Show() override;
    bool IsReady() override;

    // Owned by the provider.
    std::unique_ptr<engine::InterstitialAd> Interstitial;

  protected:
    void Init() override {}
    void Request() override;

  private:
    void HandleOnAdLoaded();
    void HandleOnAdFailedToLoad(std::string message);
    void HandleOnAdOpened();
    void HandleOnAdClosed();
    void HandleOnAdLeavingApplication();

    // The object destroyed by the last request, kept in memory until the next one: the request
    // may come from inside one of its own events.
    std::unique_ptr<engine::InterstitialAd> destroyed_;
};

}  // namespace brisko
