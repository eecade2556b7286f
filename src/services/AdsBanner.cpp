/*
 * Requests the banner advert and traces whether it loaded. Creating a component runs Request,
 * which makes the view, adds the handlers and then starts the load. The view pointer is shared by
 * the whole class, so a later component finds it set and requests nothing.
 */
#include "services/AdsBanner.h"

#include "services/AdUnits.h"
#include "services/AdsTrace.h"

namespace brisko {

void AdsBanner::Request() {
    if (bannerView_)
        return;
    bannerView_ = &engine::PrimaryAds::current().createBanner(AdUnits::Banner, engine::AdSize{},
                                                              engine::AdPosition::Top);
    // The listeners are added before load(), so an answer that comes at once still reaches them.
    bannerView_->loaded.addListener(this, &AdsBanner::HandleOnAdLoaded);
    bannerView_->failedToLoad.addListener(this, &AdsBanner::HandleOnAdFailedToLoad);
    bannerView_->opening.addListener(this, &AdsBanner::HandleOnAdOpened);
    bannerView_->closed.addListener(this, &AdsBanner::HandleOnAdClosed);
    bannerView_->leavingApplication.addListener(this, &AdsBanner::HandleOnAdLeavingApplication);
    traceBanner("requested");
    bannerView_->load(engine::AdRequest{});
}

void AdsBanner::HandleOnAdLoaded() {
    traceBanner("loaded");
}

void AdsBanner::HandleOnAdFailedToLoad(std::string /*message*/) {
    traceBanner("failed_to_load");
}

void AdsBanner::HandleOnAdOpened() {}

void AdsBanner::HandleOnAdClosed() {}

void AdsBanner::HandleOnAdLeavingApplication() {}

}  // namespace brisko
