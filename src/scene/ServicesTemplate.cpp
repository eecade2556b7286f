/*
 * Sets up the services that run beside the match: launch hooks, the frame-rate object, the ad
 * providers and the banner. The hooks are only registered here, so this has to run before the
 * engine launches. The providers share one object, and each reports the end of a show to
 * GameManager::HideResult.
 */
#include "scene/ServicesTemplate.h"

#include "services/AdsBanner.h"
#include "services/AdsPrimaryInterstitial.h"
#include "services/AdsPrimaryReward.h"
#include "services/AdsVideoNetworkInterstitial.h"
#include "services/AdsVideoNetworkReward.h"
#include "services/FPSManager.h"
#include "services/InitAnalytics.h"
#include "services/InitPrimaryAds.h"
#include "services/InitVideoNetworkAds.h"
#include "table/GameManager.h"

namespace brisko {

namespace {

// Every end of a show starts the next match, as the new-game button itself does.
template <class Provider>
engine::Ref<AdsBase> provider(engine::SceneObject& ads, GameManager& gameManager) {
    // Provider has to derive from AdsBase and offer the three events below. A skipped or failed
    // show is bound like a finished one, so that the player is not left on the result panel.
    auto& component = ads.addComponent<Provider>();
    component.OnFinished.addListener(&gameManager, &GameManager::HideResult);
    component.OnSkipped.addListener(&gameManager, &GameManager::HideResult);
    component.OnFailed.addListener(&gameManager, &GameManager::HideResult);
    return &component;
}

}  // namespace

std::vector<engine::Ref<AdsBase>> ServicesTemplate::build(engine::Engine& engine,
                                                          GameManager& gameManager) {
    engine.addLaunchHook(&InitPrimaryAds::OnLaunch);
    engine.addLaunchHook(&InitVideoNetworkAds::OnLaunch);
    engine.addLaunchHook(&InitAnalytics::OnLaunch);

    auto& scene = engine.scene();
    scene.createObject("FPSManager").addComponent<FPSManager>();
    auto& ads = scene.createObject("Ads");
    // A braced list is evaluated from left to right, so the components are added in the order in
    // which they are returned. Callers rely on that order.
    std::vector<engine::Ref<AdsBase>> providers{
        provider<AdsPrimaryInterstitial>(ads, gameManager),
        provider<AdsPrimaryReward>(ads, gameManager),
        provider<AdsVideoNetworkInterstitial>(ads, gameManager),
        provider<AdsVideoNetworkReward>(ads, gameManager),
    };
    // Not among the returned providers and bound to no match event.
    scene.createObject("Banner").addComponent<AdsBanner>();
    return providers;
}

}  // namespace brisko
