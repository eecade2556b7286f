/*
 * Shows the network's shared rewarded video and turns its closing into the base's finished event.
 * Init takes the object and attaches the handlers; Request then only loads into that same object,
 * so Init must run first. Closing goes through OnCloseAds back to Request, and a video closed
 * early ends the same way as one watched through.
 */
#include "services/AdsPrimaryReward.h"

#include "services/AdUnits.h"
#include "services/AdsTrace.h"

namespace brisko {

namespace {
constexpr const char* kName = "AdsPrimaryReward";
}

void AdsPrimaryReward::Init() {
    RewardBasedVideo = &engine::PrimaryAds::current().rewardedVideo();
    // The handlers are attached here and not in Request because the object lasts across loads:
    // attached at each request, they would pile up and run several times for one event.
    RewardBasedVideo->loaded.addListener(this, &AdsPrimaryReward::HandleRewardBasedVideoLoaded);
    RewardBasedVideo->failedToLoad.addListener(
        this, &AdsPrimaryReward::HandleRewardBasedVideoFailedToLoad);
    RewardBasedVideo->opening.addListener(this, &AdsPrimaryReward::HandleRewardBasedVideoOpened);
    RewardBasedVideo->started.addListener(this, &AdsPrimaryReward::HandleRewardBasedVideoStarted);
    RewardBasedVideo->rewarded.addListener(this, &AdsPrimaryReward::HandleRewardBasedVideoRewarded);
    RewardBasedVideo->closed.addListener(this, &AdsPrimaryReward::HandleRewardBasedVideoClosed);
    RewardBasedVideo->leavingApplication.addListener(
        this, &AdsPrimaryReward::HandleRewardBasedVideoLeftApplication);
}

void AdsPrimaryReward::Request() {
    traceAd(kName, "requested");
    RewardBasedVideo->load(engine::AdRequest{}, AdUnits::RewardedVideo);
}

void AdsPrimaryReward::Show() {
    if (RewardBasedVideo->isLoaded()) {
        traceAd(kName, "shown");
        RewardBasedVideo->show();
    } else {
        traceAd(kName, "failed");
        // With nothing loaded the listeners hear OnFailed, and the base then starts another load.
        OnFailedAds();
    }
}

bool AdsPrimaryReward::IsReady() {
    const bool loaded = RewardBasedVideo->isLoaded();
    if (!loaded)
        Request();
    return loaded;
}

void AdsPrimaryReward::HandleRewardBasedVideoLoaded() {
    traceAd(kName, "loaded");
}

void AdsPrimaryReward::HandleRewardBasedVideoFailedToLoad(std::string /*message*/) {
    // Only traced; a new load starts when Show or IsReady next finds nothing loaded.
    traceAd(kName, "failed_to_load");
}

void AdsPrimaryReward::HandleRewardBasedVideoOpened() {}

void AdsPrimaryReward::HandleRewardBasedVideoStarted() {}

// The house grants nothing for watching.
void AdsPrimaryReward::HandleRewardBasedVideoRewarded(engine::Reward /*reward*/) {}

void AdsPrimaryReward::HandleRewardBasedVideoClosed() {
    traceAd(kName, "closed");
    OnCloseAds();
}

void AdsPrimaryReward::HandleRewardBasedVideoLeftApplication() {}

}  // namespace brisko
