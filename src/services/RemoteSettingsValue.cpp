// Reading the four tuning values from the remote configuration.
#include "services/RemoteSettingsValue.h"

#include "engine/core/SceneObject.h"
#include "engine/remote/RemoteConfig.h"

namespace brisko {

engine::Routine RemoteSettingsValue::onStart() {
    // The handler captures nothing and writes static values, so what it has stored remains after
    // the subscription ends.
    engine::RemoteConfig::subscribe(sceneObject().lifetime(), [] { HandleRemoteUpdate(); });
    return {};
}

void RemoteSettingsValue::HandleRemoteUpdate() {
    using engine::RemoteConfig;
    // An update does not keep earlier values: a frequency of 3 in one document and no such key in
    // the next gives 3, then INT_MAX.
    SetAdsDisplayFrequency(
        RemoteConfig::getInt(kAdsDisplayFrequencyKey, DefaultAdsDisplayFrequency));
    SetAdsIntervalSeconds(
        RemoteConfig::getFloat(kAdsIntervalSecondsKey, DefaultAdsIntervalSeconds));
    SetTryAgainSoundLimitCount(
        RemoteConfig::getInt(kTryAgainSoundLimitCountKey, DefaultTryAgainSoundLimitCount));
    SetSecondsToSleep(RemoteConfig::getInt(kSecondsToSleepKey, DefaultSecondsToSleep));
}

// Static values outlast a scene, so without this one test's configuration would carry into the
// next.
void RemoteSettingsValue::resetForTests() {
    adsDisplayFrequency = DefaultAdsDisplayFrequency;
    adsIntervalSeconds = DefaultAdsIntervalSeconds;
    tryAgainSoundLimitCount = DefaultTryAgainSoundLimitCount;
    secondsToSleep = DefaultSecondsToSleep;
}

}  // namespace brisko
