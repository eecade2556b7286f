/*
 * Loads an interstitial, shows it when it is loaded and turns its closing into the base's finished
 * event. Request builds the object and hooks up the handlers; Show and IsReady use that object
 * untested, so a Request must come first, as the base arranges at creation. Closing leads through
 * OnCloseAds back to Request.
 */
#include "services/AdsPrimaryInterstitial.h"

#include "services/AdUnits.h"
#include "services/AdsTrace.h"

namespace brisko {

namespace {
constexpr const char* kName = "AdsPrimaryInterstitial";
}

void AdsPrimaryInterstitial::Request() {
    // The first request has nothing to retire. Later ones free the object retired before and keep
    // the current one alive, since its closed event may still be running.
    if (Interstitial) {
        Interstitial->destroy();
        destroyed_ = std::move(Interstitial);
    }
    Interstitial = engine::PrimaryAds::current().createInterstitial(AdUnits::Interstitial);
    // Listeners belong to one advert object, so each new one is wired again, before load can raise
    // an event.
    Interstitial->loaded.addListener(this, &AdsPrimaryInterstitial::HandleOnAdLoaded);
    Interstitial->failedToLoad.addListener(this, &AdsPrimaryInterstitial::HandleOnAdFailedToLoad);
    Interstitial->opening.addListener(this, &AdsPrimaryInterstitial::HandleOnAdOpened);
    Interstitial->closed.addListener(this, &AdsPrimaryInterstitial::HandleOnAdClosed);
    Interstitial->leavingApplication.addListener(
        this, &AdsPrimaryInterstitial::HandleOnAdLeavingApplication);
    traceAd(kName, "requested");
    Interstitial->load(engine::AdRequest{});
}

void AdsPrimaryInterstitial::Show() {
    if (Interstitial->isLoaded()) {
        traceAd(kName, "shown");
        Interstitial->show();
    } else {
        traceAd(kName, "failed");
        OnFailedAds();
    }
}

bool AdsPrimaryInterstitial::IsReady() {
    const bool loaded = Interstitial->isLoaded();
    if (!loaded)
        Request();
    return loaded;
}

void AdsPrimaryInterstitial::HandleOnAdLoaded() {
    traceAd(kName, "loaded");
}

void AdsPrimaryInterstitial::HandleOnAdFailedToLoad(std::string /*message*/) {
    // No retry here: the next request comes when Show or IsReady finds nothing loaded.
    traceAd(kName, "failed_to_load");
}

void AdsPrimaryInterstitial::HandleOnAdOpened() {}

void AdsPrimaryInterstitial::HandleOnAdClosed() {
    traceAd(kName, "closed");
    OnCloseAds();
}

void AdsPrimaryInterstitial::HandleOnAdLeavingApplication() {}

}  // namespace brisko
