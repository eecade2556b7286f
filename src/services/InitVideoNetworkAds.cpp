/*
 * Needs no instance: one static call hands the network its identifier.
 */
#include "services/InitVideoNetworkAds.h"

#include "engine/ads/VideoAds.h"
#include "services/AdUnits.h"

namespace brisko {

void InitVideoNetworkAds::OnLaunch() {
    engine::VideoAds::current().initialize(AdUnits::VideoGameId);
}

}  // namespace brisko
