// Reading the four tuning values from the remote configuration.
#include "services/RemoteSettingsValue.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/remote/RemoteConfig.h"

namespace brisko {

// The values live in a module of the running engine. HandleRemoteUpdate overwrites that module's
// fields, and the static getters read them through values() at every call, so an update shows at
// the next read. With no engine, reads get one shared constant set of defaults.
RemoteSettingsValue::Values* RemoteSettingsValue::running() {
    return engine::Engine::exists() ? &engine::Engine::current().module<Values>() : nullptr;
}

const RemoteSettingsValue::Values& RemoteSettingsValue::values() {
    static const Values defaults;
    const Values* values = running();
    return values ? *values : defaults;
}

engine::Routine RemoteSettingsValue::onStart() {
    // The callback captures nothing: the handler is static and looks up the running engine anew at
    // each update.
    engine::RemoteConfig::subscribe(sceneObject().lifetime(), [] { HandleRemoteUpdate(); });
    return {};
}

void RemoteSettingsValue::HandleRemoteUpdate() {
    using engine::RemoteConfig;
    Values* values = running();
    if (!values)
        return;
    values->adsDisplayFrequency =
        RemoteConfig::getInt(kAdsDisplayFrequencyKey, DefaultAdsDisplayFrequency);
    values->adsIntervalSeconds =
        RemoteConfig::getFloat(kAdsIntervalSecondsKey, DefaultAdsIntervalSeconds);
    values->tryAgainSoundLimitCount =
        RemoteConfig::getInt(kTryAgainSoundLimitCountKey, DefaultTryAgainSoundLimitCount);
    values->secondsToSleep = RemoteConfig::getInt(kSecondsToSleepKey, DefaultSecondsToSleep);
}

}  // namespace brisko
