// Loading and saving statistics.json.
#include "table/StatisticsStore.h"

#include <optional>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/storage/Files.h"
#include "engine/storage/JsonDocument.h"

namespace brisko {
namespace fs = std::filesystem;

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
    pending_ = false;
    std::string failure;
    if (engine::Files::writeAtomically(file_, statistics_.toJson().dump() + "\n", failure))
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
    loaded_ = true;
    file_ = engine::Files::join(engine::Files::dataFolder(), kFileName);
    std::string ignored;
    engine::Files::clearTemporary(file_, ignored);
    engine::Files::Document document = engine::Files::readDocument(file_);
    switch (document.status) {
        case engine::Files::Document::Status::Missing:
            return;
        case engine::Files::Document::Status::Unreadable:
            keepFile_ = true;
            engine::Log::error("could not read statistics file " + file_.string() + " (" +
                               document.failure +
                               "); counting afresh and leaving the file as it is: nothing is "
                               "saved this run");
            return;
        case engine::Files::Document::Status::BadContent:
            moveAside(document.failure);
            return;
        case engine::Files::Document::Status::Read:
            break;
    }
    std::string failure;
    const std::optional<nlohmann::json> parsed =
        engine::JsonDocument::parse(document.text, failure);
    if (!parsed) {
        moveAside(failure);
        return;
    }
    int problems = 0;
    statistics_ = MatchStatistics::fromJson(*parsed, problems);
    // What could be read goes on; the bytes as they were are kept for whoever wants them.
    if (problems > 0)
        moveAside(std::to_string(problems) + " values of the wrong type or out of range");
}

void StatisticsStore::moveAside(const std::string& problem) {
    std::string failure;
    const std::optional<fs::path> aside = engine::Files::moveAside(file_, "corrupt", failure);
    if (!aside) {
        keepFile_ = true;
        engine::Log::error("statistics file " + file_.string() + " cannot be used (" + problem +
                           ") and stays where it is (" + failure + "); saving nothing this run");
        return;
    }
    engine::Log::error("statistics file " + file_.string() + " cannot be used (" + problem +
                       "); moved it to " + aside->string() + " and keeping what could be read");
    // The record as read goes back under the usual name with the next save.
    pending_ = true;
}

}  // namespace brisko
