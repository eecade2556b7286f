// The reset point: every class-wide table of the engine and the game, in one place.
#include "scene/ProcessReset.h"

#include "character/VoiceManager.h"
#include "engine/core/Random.h"
#include "engine/remote/RemoteConfig.h"
#include "engine/storage/Files.h"
#include "engine/storage/Settings.h"
#include "services/AdsBanner.h"
#include "services/RemoteSettingsValue.h"
#include "table/LevelManager.h"
#include "util/Stopwatch.h"

namespace brisko {

void resetProcessForTests(const std::filesystem::path& dataFolder, std::uint64_t seed) {
    engine::Files::setDataFolder(dataFolder);
    engine::Settings::resetForTests();
    engine::RemoteConfig::resetForTests();
    LevelManager::resetForTests();
    RemoteSettingsValue::resetForTests();
    AdsBanner::resetForTests();
    VoiceManager::resetForTests();
    Stopwatch::resetForTests();
    engine::Random::seed(seed);
}

}  // namespace brisko
