// The four tuning values the remote configuration can change, class-wide, with built-in
// defaults that hold until the configuration delivers them.
#pragma once

#include <cfloat>
#include <climits>

#include "engine/core/Component.h"

namespace brisko {

class RemoteSettingsValue : public engine::Component {
  public:
    // The largest value of each type, so that what a value limits does not happen until the
    // configuration says otherwise.
    static constexpr int DefaultAdsDisplayFrequency = INT_MAX;
    static constexpr float DefaultAdsIntervalSeconds = FLT_MAX;
    static constexpr int DefaultTryAgainSoundLimitCount = INT_MAX;
    static constexpr int DefaultSecondsToSleep = INT_MAX;

    static constexpr const char* kAdsDisplayFrequencyKey = "ADS_DISPLAY_FREQUENCY";
    static constexpr const char* kAdsIntervalSecondsKey = "ADS_INTERVAL_SECONDS";
    static constexpr const char* kTryAgainSoundLimitCountKey = "TRY_AGAIN_SOUND_LIMIT_COUNT";
    static constexpr const char* kSecondsToSleepKey = "SECONDS_TO_SLEEP";

    static int AdsDisplayFrequency() { return adsDisplayFrequency; }
    static float AdsIntervalSeconds() { return adsIntervalSeconds; }
    static int TryAgainSoundLimitCount() { return tryAgainSoundLimitCount; }
    static int SecondsToSleep() { return secondsToSleep; }

    // Subscribes HandleRemoteUpdate for as long as this object lives.
    engine::Routine onStart() override;
    // Takes all four values from the configuration's last document; a key it lacks, or holds
    // with the wrong type, gives the default back.
    static void HandleRemoteUpdate();

    // The one reset point for tests: the defaults again.
    static void resetForTests();

  private:
    static void SetAdsDisplayFrequency(int value) { adsDisplayFrequency = value; }
    static void SetAdsIntervalSeconds(float value) { adsIntervalSeconds = value; }
    static void SetTryAgainSoundLimitCount(int value) { tryAgainSoundLimitCount = value; }
    static void SetSecondsToSleep(int value) { secondsToSleep = value; }

    static inline int adsDisplayFrequency = DefaultAdsDisplayFrequency;
    static inline float adsIntervalSeconds = DefaultAdsIntervalSeconds;
    static inline int tryAgainSoundLimitCount = DefaultTryAgainSoundLimitCount;
    static inline int secondsToSleep = DefaultSecondsToSleep;
};

}  // namespace brisko
