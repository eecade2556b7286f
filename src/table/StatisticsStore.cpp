// Loading and saving statistics.json.
#include "table/StatisticsStore.h"

#include <optional>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/storage/Files.h"
#include "engine/storage/StoredObject.h"

namespace brisko {
namespace fs = std::filesystem;

// Keeps the match record in memory and writes it out late: record() and reset() change it and set
// pending_, and save() runs in the Store phase and once more on destruction. Both first make sure
// the file is loaded, since a later load could overwrite their change.
StatisticsStore::StatisticsStore(engine::Engine& engine) {
    engine.onPhase(engine::FramePhase::Store, [this] { save(); });
}

StatisticsStore::~StatisticsStore() {
    save();
}

StatisticsStore& StatisticsStore::current() {
    return engine::Engine::current().module<StatisticsStore>();
}

const MatchStatistics& StatisticsStore::statistics() {
    ensureLoaded();
    return statistics_;
}

void StatisticsStore::record(RefereeResult result, int levelPlayed, int levelAfter,
                             double seconds) {
    ensureLoaded();
    statistics_.record(result, levelPlayed, levelAfter, seconds);
    pending_ = true;
}

void StatisticsStore::reset() {
    ensureLoaded();
    statistics_ = MatchStatistics();
    pending_ = true;
}

void StatisticsStore::save() {
    if (!pending_ || keepFile_)
        return;
    // Cleared before the write, so a failed save is not retried every frame; the next record() or
    // reset() sets it again, and the whole record is written.
    pending_ = false;
    std::string failure;
    if (engine::Files::writeAtomically(file_, statistics_.toText(), failure))
        return;
    if (!saveFailureReported_) {
        saveFailureReported_ = true;
        engine::Log::error(failure +
                           " (the statistics go on for this run; further save failures are not "
                           "reported)");
    }
}

void StatisticsStore::ensureLoaded() {
    if (!loaded_)
        load();
}

void StatisticsStore::load() {
    // Set before reading, so a file that fails to load is not read again on every access.
    loaded_ = true;
    file_ = engine::Files::join(engine::Files::dataFolder(), kFileName);
    engine::StoredObject::Loaded stored =
        engine::StoredObject::load(file_, "statistics file", "counting afresh");
    keepFile_ = stored.keepFile;
    if (!stored.object)
        return;
    int problems = 0;
    statistics_ = MatchStatistics::fromJson(*stored.object, problems);
    if (problems == 0)
        return;
    // What could be read goes on; the bytes as they were are kept for whoever wants them.
    keepFile_ = !engine::StoredObject::moveAside(
        file_, "statistics file",
        std::to_string(problems) + " values of the wrong type or out of range",
        "going on with what could be read");
    // Once the damaged file is moved aside, the readable part is due for saving; if the move
    // failed, keepFile_ blocks saving for this run.
    pending_ = !keepFile_;
}

}  // namespace brisko
