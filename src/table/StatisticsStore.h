// The player's statistics, kept in statistics.json in the data folder.
#pragma once

#include <filesystem>

#include "table/MatchStatistics.h"

namespace engine {
class Engine;
}

namespace brisko {

// One per engine (Engine::module<StatisticsStore>()). Loaded on first use, read as every stored
// document is (a regular file, limited in size and nesting); a result is written in the frame
// it is recorded, once that frame is on screen, beside the settings' save of the same result.
// A file whose content is bad is moved aside and the record starts afresh; a file that merely
// could not be read is left alone and nothing is saved over it in that run.
class StatisticsStore {
  public:
    static constexpr const char* kFileName = "statistics.json";

    explicit StatisticsStore(engine::Engine& engine);
    StatisticsStore(const StatisticsStore&) = delete;
    StatisticsStore& operator=(const StatisticsStore&) = delete;
    ~StatisticsStore();

    static StatisticsStore& current();

    const MatchStatistics& statistics();
    void record(RefereeResult result, int levelPlayed, int levelAfter, double seconds);
    // Forgets every result; the emptied record is saved as a result is.
    void reset();
    // Writes what is not on disk yet, now.
    void save();

  private:
    void ensureLoaded();
    void load();

    std::filesystem::path file_;
    MatchStatistics statistics_;
    bool loaded_ = false;
    bool pending_ = false;
    bool keepFile_ = false;
    bool saveFailureReported_ = false;
};

}  // namespace brisko
