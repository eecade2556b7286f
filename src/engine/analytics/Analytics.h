// The analytics service: local only. Once enabled it keeps what it collects by itself, the
// launches and the play time, in a small file of the data folder. Nothing is ever sent anywhere.
#pragma once

#include <atomic>
#include <filesystem>
#include <functional>
#include <mutex>
#include <thread>

#include <nlohmann/json.hpp>

namespace engine {

class Engine;

// The outcome of the dependency check; Available (0) is the only one that allows collection.
enum class DependencyStatus {
    Available = 0,
    UnavailableMissing = 1,     // no data folder, and none can be made
    UnavailablePermission = 2,  // the data folder cannot be written
};

// One per engine (Engine::module<Analytics>()).
class Analytics {
  public:
    static constexpr const char* kFileName = "analytics.json";
    // A stored setting: 0 turns collection off for good, whatever asks to enable it.
    static constexpr const char* kSettingKey = "ANALYTICS_ENABLED";
    // Play time reaches the file at least this often (real seconds), and when the engine ends.
    static constexpr double kWriteInterval = 60.0;
    // More play time than a hundred years holds is not believed; the stored time stops here.
    static constexpr double kMostPlaySeconds = 100 * 365.25 * 24 * 3600;

    explicit Analytics(Engine& engine);
    Analytics(const Analytics&) = delete;
    Analytics& operator=(const Analytics&) = delete;
    ~Analytics();

    static Analytics& current();
    // The command line's --no-analytics: collection stays off in this process.
    static void setAllowed(bool allowed) { allowed_ = allowed; }

    // Checks, and makes where it can, what collection needs (a writable data folder) on a
    // worker thread, then calls `continuation` there with the outcome.
    void checkAndFixDependenciesAsync(std::function<void(DependencyStatus)> continuation);
    // Safe from any thread: the switch is all the continuation may touch.
    void setCollectionEnabled(bool enabled) { enabled_ = enabled; }
    bool collecting() const;

    static DependencyStatus checkDataFolder(const std::filesystem::path& folder);

  private:
    void onFrame();
    void countLaunch();
    void takeOver(nlohmann::ordered_json record, const std::filesystem::path& file);
    double playTime() const;
    void write();

    Engine& engine_;
    std::thread worker_;
    std::atomic<bool> enabled_{false};
    bool launchCounted_ = false;
    long long launches_ = 0;
    double playSeconds_ = 0;  // before this run
    double playedNow_ = 0;    // in this run, while collecting and in the foreground
    double lastWrite_ = 0;
    // What the file held, its other keys kept when the counts are written into it.
    nlohmann::ordered_json record_ = nlohmann::ordered_json::object();
    // The file could not be read or moved aside: it is not written over in this run.
    bool keepFile_ = false;
    static inline std::atomic<bool> allowed_{true};
};

}  // namespace engine
