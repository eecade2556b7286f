/*
 * Counts launches and play time and keeps the totals in a JSON file. The render phase drives it:
 * the first frame that collects reads the earlier totals and adds a launch, and later frames add
 * play time and write at intervals. The destructor waits for the dependency check's worker, then
 * writes a last time.
 */
#include "engine/analytics/Analytics.h"

#include <fstream>
#include <system_error>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/storage/Files.h"
#include "engine/storage/JsonDocument.h"
#include "engine/storage/Settings.h"

namespace engine {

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
    return enabled_ && allowed_ && Settings::getInt(kSettingKey, 1) != 0;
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
        // Set back by one interval so that the next frame writes: counted at 5 s this is -55, and
        // at 5.02 s the difference is 60.02.
        lastWrite_ = Time::realTime() - kWriteInterval;
        return;
    }
    if (!engine_.paused())
        playedNow_ += Time::unscaledFrameDelta();
    if (Time::realTime() - lastWrite_ >= kWriteInterval) {
        lastWrite_ = Time::realTime();
        write();
    }
}

// What earlier runs collected is read once collection starts.
void Analytics::countLaunch() {
    launchCounted_ = true;
    const auto path = Files::join(Files::dataFolder(), kFileName);
    if (auto text = Files::readAll(path)) {
        std::string failure;
        auto json = JsonDocument::parse(*text, failure);
        // The default of -1 makes an object without "launches" fail the test, so the totals stay
        // at zero.
        if (json && json->is_object() && json->value("launches", -1LL) >= 0) {
            launches_ = json->value("launches", 0LL);
            playSeconds_ = json->value("playSeconds", 0.0);
        } else {
            Log::warning(path.string() + " is not what analytics writes; counting afresh");
        }
    }
    ++launches_;
}

void Analytics::write() {
    // playSeconds_ is not increased during the run, so repeated writes do not count time twice:
    // 100 s before and 30 s now give 130, and 60 s later 190.
    const nlohmann::json document = {{"launches", launches_},
                                     {"playSeconds", playSeconds_ + playedNow_}};
    Files::writeAtomically(Files::join(Files::dataFolder(), kFileName), document.dump() + "\n");
}

}  // namespace engine
