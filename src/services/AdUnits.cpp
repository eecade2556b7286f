/*
 * Ties each advertising identifier to a macro the build must define; one left undefined stops
 * compilation here.
 */
#include "services/AdUnits.h"

namespace brisko {

const char* const AdUnits::PrimaryApplicationId = BRISKO_ADS_PRIMARY_APPLICATION_ID;
const char* const AdUnits::Interstitial = BRISKO_ADS_INTERSTITIAL_UNIT;
const char* const AdUnits::RewardedVideo = BRISKO_ADS_REWARDED_VIDEO_UNIT;
const char* const AdUnits::Banner = BRISKO_ADS_BANNER_UNIT;
const char* const AdUnits::VideoGameId = BRISKO_ADS_VIDEO_GAME_ID;

}  // namespace brisko
