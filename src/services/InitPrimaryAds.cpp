/*
 * A single static call, so it needs no component or scene object.
 */
#include "services/InitPrimaryAds.h"

#include "engine/ads/PrimaryAds.h"
#include "services/AdUnits.h"

namespace brisko {

void InitPrimaryAds::OnLaunch() {
    engine::PrimaryAds::current().initialize(AdUnits::PrimaryApplicationId);
}

}  // namespace brisko
