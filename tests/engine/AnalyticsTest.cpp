// The local analytics: collection needs a writable data folder, counts each launch and the
// play time into one small file, and stays off when the player or the command line says so.
#include "engine/analytics/Analytics.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "backend/headless/HeadlessBackend.h"
#include "engine/core/Engine.h"
#include "engine/storage/Files.h"
#include "support/HeadlessRun.h"

namespace {

using engine::Analytics;
using engine::DependencyStatus;
using testing_support::runHeadless;
using testing_support::TempDir;

TEST(AnalyticsTest, TheDependencyIsAFolderThatCanBeMadeAndWritten) {
    TempDir temp;
    EXPECT_EQ(Analytics::checkDataFolder(temp.path() / "made" / "on the way"),
              DependencyStatus::Available);
    std::ofstream(temp.path() / "a file") << "x";
    EXPECT_EQ(Analytics::checkDataFolder(temp.path() / "a file" / "below"),
              DependencyStatus::UnavailableMissing);
    if (::geteuid() != 0) {
        const auto locked = temp.path() / "locked";
        std::filesystem::create_directories(locked);
        ::chmod(locked.c_str(), 0500);
        EXPECT_EQ(Analytics::checkDataFolder(locked), DependencyStatus::UnavailablePermission);
        ::chmod(locked.c_str(), 0700);
    }
}

nlohmann::json collected(const std::filesystem::path& data) {
    std::ifstream in(data / Analytics::kFileName);
    if (!in)
        return nullptr;
    return nlohmann::json::parse(in);
}

TEST(AnalyticsTest, EachLaunchIsCountedAndThePlayTimeAddsUp) {
    TempDir data;
    ASSERT_EQ(runHeadless(data.path(), "frames 60\n").exitCode, 0);
    ASSERT_EQ(runHeadless(data.path(), "frames 120\n").exitCode, 0);
    const auto file = collected(data.path());
    ASSERT_TRUE(file.is_object());
    EXPECT_EQ(file["launches"], 2);
    // Virtual seconds of the two runs, give or take the frames before collection started.
    EXPECT_GT(file["playSeconds"].get<double>(), 2.5);
    EXPECT_LE(file["playSeconds"].get<double>(), 3.0);
}

// The first frame collected in writes nothing (the window's first picture waits for no disk);
// the launch is in the file with the next frame, or at the end for a run of one frame.
TEST(AnalyticsTest, TheLaunchIsWrittenAfterTheFirstFrame) {
    for (const int frames : {1, 2}) {
        TempDir data;
        engine::Files::setDataFolder(data.path());
        {
            engine::HeadlessBackend backend;
            engine::Engine engine(backend);
            Analytics& analytics = engine.module<Analytics>();
            analytics.setCollectionEnabled(true);
            engine.step();
            EXPECT_FALSE(std::filesystem::exists(data.path() / Analytics::kFileName))
                << "written in the first frame";
            for (int frame = 1; frame < frames; ++frame)
                engine.step();
            if (frames == 2) {
                EXPECT_EQ(collected(data.path())["launches"], 1) << "not written in the second";
            }
        }
        EXPECT_EQ(collected(data.path())["launches"], 1) << frames << " frames, at the end";
        engine::Files::setDataFolder({});
    }
}

TEST(AnalyticsTest, AFileThatIsNotOursIsCountedAfreshAndReplaced) {
    TempDir data;
    std::ofstream(data.path() / Analytics::kFileName) << "[1, 2";
    const auto run = runHeadless(data.path(), "frames 10\n");
    ASSERT_EQ(run.exitCode, 0);
    EXPECT_NE(run.errors.find("counting afresh"), std::string::npos) << run.errors;
    EXPECT_EQ(collected(data.path())["launches"], 1);
}

TEST(AnalyticsTest, TheCommandLineAndTheStoredSettingTurnItOff) {
    TempDir data;
    ASSERT_EQ(runHeadless(data.path(), "frames 10\n", "--seed 1 --no-analytics").exitCode, 0);
    EXPECT_FALSE(std::filesystem::exists(data.path() / Analytics::kFileName));

    TempDir optedOut;
    std::ofstream(optedOut.path() / "settings.json") << R"({"ANALYTICS_ENABLED": 0})";
    ASSERT_EQ(runHeadless(optedOut.path(), "frames 10\n").exitCode, 0);
    EXPECT_FALSE(std::filesystem::exists(optedOut.path() / Analytics::kFileName));
}

}  // namespace
