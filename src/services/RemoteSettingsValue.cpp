// Reading the four tuning values from the remote configuration.
#include "services/RemoteSettingsValue.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/remote/RemoteConfig.h"

namespace brisko {

const RemoteSettingsValue::Values& RemoteSettingsValue::values() {
    if (engine::Engine::exists())
        return engine::Engine::current().module<Values>();
    static const Values defaults;
    return defaults;
}

engine::Routine RemoteSettingsValue::onStart() {
    engine::RemoteConfig::subscribe(sceneObject().lifetime(), [] { HandleRemoteUpdate(); });
    return {};
}

void RemoteSettingsValue::HandleRemoteUpdate() {
    using engine::RemoteConfig;
    Values& values = engine::Engine::current().module<Values>();
    values.adsDisplayFrequency =
        RemoteConfig::getInt(kAdsDisplayFrequencyKey, DefaultAdsDisplayFrequency);
    values.adsIntervalSeconds =
        RemoteConfig::getFloat(kAdsIntervalSecondsKey, DefaultAdsIntervalSeconds);
    values.tryAgainSoundLimitCount =
        RemoteConfig::getInt(kTryAgainSoundLimitCountKey, DefaultTryAgainSoundLimitCount);
    values.secondsToSleep = RemoteConfig::getInt(kSecondsToSleepKey, DefaultSecondsToSleep);
}

}  // namespace brisko
