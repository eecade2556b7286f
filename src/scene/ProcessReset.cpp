// The reset point: the data folder, the seed and the game's class-wide tables, in one place.
#include "scene/ProcessReset.h"

#include "character/VoiceManager.h"
#include "engine/core/Random.h"
#include "engine/storage/Files.h"
#include "services/AdsBanner.h"
#include "table/LevelManager.h"
#include "util/Stopwatch.h"

namespace brisko {

void resetProcessForTests(const std::filesystem::path& dataFolder, std::uint64_t seed) {
    engine::Files::setDataFolder(dataFolder);
    LevelManager::resetForTests();
    AdsBanner::resetForTests();
    VoiceManager::resetForTests();
    Stopwatch::resetForTests();
    engine::Random::seed(seed);
}

}  // namespace brisko
