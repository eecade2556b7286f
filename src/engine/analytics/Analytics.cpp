// Collecting the launches and the play time into analytics.json, and taking over what earlier
// runs left there.
#include "engine/analytics/Analytics.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <limits>
#include <string>
#include <system_error>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/storage/Files.h"
#include "engine/storage/Settings.h"
#include "engine/storage/StoredObject.h"

namespace engine {
namespace {

using Json = nlohmann::ordered_json;

constexpr const char* kWhat = "analytics file";
constexpr long long kLargestCount = std::numeric_limits<long long>::max();

void addProblem(std::string& problems, const std::string& problem) {
    problems += problems.empty() ? problem : "; " + problem;
}

// Only what analytics could have written is believed: a whole number of launches from 0 to the
// largest count.
long long storedLaunches(const Json& record, std::string& problems) {
    const auto found = record.find("launches");
    if (found != record.end() && found->is_number_integer()) {
        const bool inRange = found->is_number_unsigned()
                                 ? found->get<std::uint64_t>() <= std::uint64_t{kLargestCount}
                                 : found->get<std::int64_t>() >= 0;
        if (inRange)
            return found->get<long long>();
    }
    addProblem(problems,
               "\"launches\" is missing or not a count from 0 to " + std::to_string(kLargestCount));
    return 0;
}

// Seconds from 0 to the most that is believed; NaN fails both comparisons.
double storedPlaySeconds(const Json& record, std::string& problems) {
    const auto found = record.find("playSeconds");
    if (found != record.end() && found->is_number()) {
        const double seconds = found->get<double>();
        if (seconds >= 0 && seconds <= Analytics::kMostPlaySeconds)
            return seconds;
    }
    addProblem(problems, "\"playSeconds\" is missing or not a time from 0 to " +
                             std::to_string(static_cast<long long>(Analytics::kMostPlaySeconds)) +
                             " seconds");
    return 0;
}

}  // namespace

Analytics::Analytics(Engine& engine) : engine_(engine) {
    engine.onPhase(FramePhase::Render, [this] { onFrame(); });
}

Analytics::~Analytics() {
    // The continuation may still switch collection on, so the worker is joined before collecting()
    // is asked.
    if (worker_.joinable())
        worker_.join();
    if (!collecting())
        return;
    // The earlier totals have to be read before write() replaces the file that holds them.
    if (!launchCounted_)
        countLaunch();
    write();
}

Analytics& Analytics::current() {
    return Engine::current().module<Analytics>();
}

bool Analytics::collecting() const {
    return enabled_ && allowed_ && engine_.settings().getInt(kSettingKey, 1) != 0;
}

DependencyStatus Analytics::checkDataFolder(const std::filesystem::path& folder) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    // This test decides, not the error of the creation before it.
    if (!std::filesystem::is_directory(folder, error))
        return DependencyStatus::UnavailableMissing;
    const auto probe = folder / ".analytics-probe";
    const bool writable = static_cast<bool>(std::ofstream(probe) << "");
    std::filesystem::remove(probe, error);
    return writable ? DependencyStatus::Available : DependencyStatus::UnavailablePermission;
}

void Analytics::checkAndFixDependenciesAsync(std::function<void(DependencyStatus)> continuation) {
    // Assigning to a thread that is still joinable would terminate the process, so an earlier
    // check is waited for.
    if (worker_.joinable())
        worker_.join();
    worker_ = std::thread([folder = Files::dataFolder(), continuation = std::move(continuation)] {
        continuation(checkDataFolder(folder));
    });
}

void Analytics::onFrame() {
    if (!collecting())
        return;
    if (!launchCounted_) {
        // Counted in this frame, written in the next: the file is made safe on disk before
        // the write returns, which would hold up the first picture a new player sees.
        countLaunch();
        lastWrite_ = engine_.time().realTime() - kWriteInterval;
        return;
    }
    if (!engine_.paused())
        playedNow_ += engine_.time().unscaledFrameDelta();
    if (engine_.time().realTime() - lastWrite_ >= kWriteInterval) {
        lastWrite_ = engine_.time().realTime();
        write();
    }
}

// What earlier runs collected is read once collection starts.
void Analytics::countLaunch() {
    launchCounted_ = true;
    const auto path = Files::join(Files::dataFolder(), kFileName);
    StoredObject::Loaded stored = StoredObject::load(path, kWhat, "counting afresh");
    keepFile_ = stored.keepFile;
    if (stored.object)
        takeOver(std::move(*stored.object), path);
    if (launches_ < kLargestCount)
        ++launches_;
}

// A count that cannot be believed starts again from 0; the file is moved aside first, since
// the next write would lose what it held.
void Analytics::takeOver(Json record, const std::filesystem::path& file) {
    std::string problems;
    launches_ = storedLaunches(record, problems);
    playSeconds_ = storedPlaySeconds(record, problems);
    if (!problems.empty() &&
        !StoredObject::moveAside(file, kWhat, problems, "counting on from what could be read"))
        keepFile_ = true;
    record_ = std::move(record);
}

// Stops at the most that is believed; a frame time that was not a number adds nothing.
double Analytics::playTime() const {
    const double total = playSeconds_ + playedNow_;
    return total >= playSeconds_ ? std::min(total, kMostPlaySeconds) : playSeconds_;
}

void Analytics::write() {
    if (keepFile_)
        return;
    record_["launches"] = launches_;
    record_["playSeconds"] = playTime();
    // The other keys came through the parser, so they are text the serializer can write; the
    // handler only keeps that from ever being a reason to stop.
    Files::writeAtomically(Files::join(Files::dataFolder(), kFileName),
                           record_.dump(-1, ' ', false, Json::error_handler_t::replace) + "\n");
}

}  // namespace engine
