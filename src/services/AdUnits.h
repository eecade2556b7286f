// The advertising identifiers: build settings (see CMakeLists.txt), so that a build for another
// advert account changes no code.
#pragma once

namespace brisko {

struct AdUnits {
    static const char* const PrimaryApplicationId;
    static const char* const Interstitial;
    static const char* const RewardedVideo;
    static const char* const Banner;
    static const char* const VideoGameId;
};

}  // namespace brisko
