// The four tuning values the remote configuration can change, kept by each engine, with built-in
// defaults that hold until the configuration delivers them.
#pragma once

#include <cfloat>
#include <climits>

#include "engine/core/Component.h"

namespace engine {
class Engine;
}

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

    // The game reads them class-wide; they are the running engine's (the defaults with none).
    static int AdsDisplayFrequency() { return values().adsDisplayFrequency; }
    static float AdsIntervalSeconds() { return values().adsIntervalSeconds; }
    static int TryAgainSoundLimitCount() { return values().tryAgainSoundLimitCount; }
    static int SecondsToSleep() { return values().secondsToSleep; }

    // Subscribes HandleRemoteUpdate for as long as this object lives.
    engine::Routine onStart() override;
    // Takes all four values from the configuration's last document into the running engine's
    // (with none running, there is nothing to take them into); a key it lacks, or holds with the
    // wrong type, gives the default back.
    static void HandleRemoteUpdate();

    // The values as one engine keeps them: a module of the engine, made on first use.
    struct Values {
        Values() = default;
        explicit Values(engine::Engine&) {}
        int adsDisplayFrequency = DefaultAdsDisplayFrequency;
        float adsIntervalSeconds = DefaultAdsIntervalSeconds;
        int tryAgainSoundLimitCount = DefaultTryAgainSoundLimitCount;
        int secondsToSleep = DefaultSecondsToSleep;
    };

  private:
    // The running engine's values; the defaults with no engine running.
    static const Values& values();
    static Values* running();
};

}  // namespace brisko
