// The local analytics: collection needs a writable data folder, counts each launch and the
// play time into one small file, takes over only what it could have written itself, and stays
// off when the player or the command line says so.
#include "engine/analytics/Analytics.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "backend/headless/HeadlessBackend.h"
#include "engine/core/Engine.h"
#include "engine/storage/Files.h"
#include "engine/storage/Settings.h"
#include "storage/StorageTestSupport.h"
#include "support/CaseName.h"
#include "support/HeadlessRun.h"
#include "support/LogCapture.h"

namespace {

namespace fs = std::filesystem;
using engine::Analytics;
using engine::DependencyStatus;
using engine::storagetest::contains;
using engine::storagetest::describe;
using engine::storagetest::FailingCall;
using engine::storagetest::HostileFile;
using engine::storagetest::ReadFailure;
using engine::storagetest::readRaw;
using engine::storagetest::TempFolder;
using engine::storagetest::writeRaw;
using testing_support::LogCapture;
using testing_support::runHeadless;
using testing_support::TempDir;

// The check does more than look: it makes the folder, missing parents included, and tells a folder
// that can't exist apart from one that can't be written to.
TEST(AnalyticsTest, TheDependencyIsAFolderThatCanBeMadeAndWritten) {
    TempDir temp;
    EXPECT_EQ(Analytics::checkDataFolder(temp.path() / "made" / "on the way"),
              DependencyStatus::Available);
    // A regular file stands where a parent folder would have to be, so the folder below it can't
    // be made, which counts as missing and not as a permission problem.
    std::ofstream(temp.path() / "a file") << "x";
    EXPECT_EQ(Analytics::checkDataFolder(temp.path() / "a file" / "below"),
              DependencyStatus::UnavailableMissing);
    // Root may write whatever the mode bits say, so as root the locked folder would come out as
    // available and the case is skipped.
    if (::geteuid() != 0) {
        const auto locked = temp.path() / "locked";
        std::filesystem::create_directories(locked);
        ::chmod(locked.c_str(), 0500);
        EXPECT_EQ(Analytics::checkDataFolder(locked), DependencyStatus::UnavailablePermission);
        ::chmod(locked.c_str(), 0700);
    }
}

// The analytics file parsed, or a JSON null when it can't be opened. Text that isn't JSON throws,
// which fails the calling test.
nlohmann::json collected(const std::filesystem::path& data) {
    std::ifstream in(data / Analytics::kFileName);
    if (!in)
        return nullptr;
    return nlohmann::json::parse(in);
}

TEST(AnalyticsTest, EachLaunchIsCountedAndThePlayTimeAddsUp) {
    TempDir data;
    // At 60 frames a virtual second the two runs last 1 s and 2 s, so 3.0 is the most the file can
    // hold. The lower bound of 2.5 leaves 30 frames for the start of the runs.
    ASSERT_EQ(runHeadless(data.path(), "frames 60\n").exitCode, 0);
    ASSERT_EQ(runHeadless(data.path(), "frames 120\n").exitCode, 0);
    const auto file = collected(data.path());
    // The file is const here, and nlohmann's const operator[] must not be used on a null value or
    // for a key that isn't there, so a missing file has to end the test at this point.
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
            // The engine is declared after the backend and so is destroyed before it. The end of
            // this block is the end of the run, and what the engine writes there is on disk for
            // the check below.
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
        // For two frames the launch was already written, so this also shows that the write at the
        // end doesn't count it a second time.
        EXPECT_EQ(collected(data.path())["launches"], 1) << frames << " frames, at the end";
        // The data folder is set for the whole process. It is cleared before the temporary folder
        // goes, so that no later test inherits a path that no longer exists.
        engine::Files::setDataFolder({});
    }
}

TEST(AnalyticsTest, AFileThatIsNotOursIsCountedAfreshAndReplaced) {
    TempDir data;
    // The array is never closed, so parsing itself fails, unlike the well-formed file with a wrong
    // type in the next test.
    std::ofstream(data.path() / Analytics::kFileName) << "[1, 2";
    const auto run = runHeadless(data.path(), "frames 10\n");
    ASSERT_EQ(run.exitCode, 0);
    EXPECT_NE(run.errors.find("counting afresh"), std::string::npos) << run.errors;
    EXPECT_EQ(collected(data.path())["launches"], 1);
}

TEST(AnalyticsTest, AFileOfTheWrongTypesDoesNotStopTheGame) {
    TempDir data;
    std::ofstream(data.path() / Analytics::kFileName) << R"({"launches": "x", "playSeconds": 5})";
    const auto run = runHeadless(data.path(), "frames 10\n");
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    // The message must name the file, so that a player can tell which one was refused.
    EXPECT_NE(run.errors.find(Analytics::kFileName), std::string::npos) << run.errors;
    EXPECT_EQ(collected(data.path())["launches"], 1);
}

TEST(AnalyticsTest, TheCommandLineAndTheStoredSettingTurnItOff) {
    TempDir data;
    // The other runs here collect without any flag, so the missing file is the work of the flag
    // alone. The stored setting gets a folder of its own below, so neither case can hide a failure
    // of the other.
    ASSERT_EQ(runHeadless(data.path(), "frames 10\n", "--seed 1 --no-analytics").exitCode, 0);
    EXPECT_FALSE(std::filesystem::exists(data.path() / Analytics::kFileName));

    TempDir optedOut;
    std::ofstream(optedOut.path() / "settings.json") << R"({"ANALYTICS_ENABLED": 0})";
    ASSERT_EQ(runHeadless(optedOut.path(), "frames 10\n").exitCode, 0);
    EXPECT_FALSE(std::filesystem::exists(optedOut.path() / Analytics::kFileName));
}

// Each test has a data folder of its own and a log to count the lines of; each launch is an
// engine of its own on that folder, collecting from its first frame.
class StoredAnalyticsTest : public ::testing::Test {
  protected:
    // The members are built before this body runs, so the folder exists by the time it becomes the
    // data folder. The destructor body likewise runs before the members go, and clears the path
    // while the folder is still there.
    StoredAnalyticsTest() {
        engine::Files::setDataFolder(folder_.path());
        engine::Settings::resetForTests();
    }
    ~StoredAnalyticsTest() override {
        engine::Settings::resetForTests();
        engine::Files::setDataFolder({});
    }

    // Three frames are enough for the write that comes with the second one, and add only 0.05 s of
    // play time. The engine is gone when this returns, so the file is in its final state.
    static void launch() {
        engine::HeadlessBackend backend;
        engine::Engine engine(backend);
        engine.module<Analytics>().setCollectionEnabled(true);
        for (int frame = 0; frame < 3; ++frame)
            engine.step();
    }

    fs::path file() const { return folder_.path() / Analytics::kFileName; }
    nlohmann::json record() const { return nlohmann::json::parse(readRaw(file())); }
    // The files that were moved aside, known by the prefix of their names. The order of a
    // directory listing is unspecified, so callers rely on there being at most one.
    std::vector<fs::path> asideFiles() const {
        std::vector<fs::path> found;
        for (const auto& entry : fs::directory_iterator(folder_.path()))
            if (entry.path().filename().string().starts_with("analytics.json.corrupt-"))
                found.push_back(entry.path());
        return found;
    }
    // The one line that says what became of a file analytics could not use.
    void expectOneLineNaming(const std::string& part) const {
        // The log is counted from the start of the test, so this holds only while nothing else has
        // logged. A failed ASSERT leaves just this helper, which is enough to keep lines()[0] from
        // being read on an empty log.
        ASSERT_EQ(log_.lines().size(), 1u);
        EXPECT_TRUE(contains(log_.lines()[0].text, file().string())) << log_.lines()[0].text;
        EXPECT_TRUE(contains(log_.lines()[0].text, part)) << log_.lines()[0].text;
    }

    TempFolder folder_;
    LogCapture log_;
};

// The count stays here once reached: one more launch would overflow a signed 64-bit number.
constexpr long long kLargestCount = std::numeric_limits<long long>::max();

// What a stored analytics.json holds, and what one launch on it must make of it: the launches
// in the file afterwards, the play time carried over (to within the run's own), and whether the
// file was refused, to be moved aside whole.
struct StoredRecord {
    const char* name;
    std::string text;
    // A refused file doesn't always restart the count: a sound value is kept even when the other
    // one is bad. Launches of 4 beside a negative play time become 5.
    long long launchesAfter;
    double secondsCarried;
    bool refused;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// StoredRecord. Failures then show the name of the case instead of the bytes of the struct.
void PrintTo(const StoredRecord& record, std::ostream* out) {
    *out << record.name;
}

const std::vector<StoredRecord>& storedRecords() {
    // The two huge play times differ in kind. 1e300 is a valid double, so the file parses, only
    // the time is dropped and 4 launches become 5. 1e400 fits no double, so parsing fails as a
    // whole and the count restarts at 1. Likewise 18446744073709551615 parses as an unsigned
    // number but is above the largest signed count, so the launches are dropped and the 5 seconds
    // stay.
    static const std::vector<StoredRecord> records = {
        {"A good record", R"({"launches": 41, "playSeconds": 12.5})", 42, 12.5, false},
        {"Whole seconds", R"({"launches": 2, "playSeconds": 7})", 3, 7, false},
        {"Keys of another kind kept", R"({"launches": 2, "playSeconds": 7, "note": [1]})", 3, 7,
         false},
        {"The largest count", R"({"launches": 9223372036854775807, "playSeconds": 1})",
         kLargestCount, 1, false},
        {"The most play time",
         R"({"launches": 1, "playSeconds": )" + std::to_string(Analytics::kMostPlaySeconds) + "}",
         2, Analytics::kMostPlaySeconds, false},
        {"Launches a string", R"({"launches": "x", "playSeconds": 5})", 1, 5, true},
        {"Launches null", R"({"launches": null, "playSeconds": 5})", 1, 5, true},
        {"Launches negative", R"({"launches": -3, "playSeconds": 5})", 1, 5, true},
        {"Launches a fraction", R"({"launches": 2.5, "playSeconds": 5})", 1, 5, true},
        {"Launches beyond any count", R"({"launches": 18446744073709551615, "playSeconds": 5})", 1,
         5, true},
        {"Launches missing", R"({"playSeconds": 5})", 1, 5, true},
        {"Play seconds a string", R"({"launches": 4, "playSeconds": "x"})", 5, 0, true},
        {"Play seconds negative", R"({"launches": 4, "playSeconds": -1})", 5, 0, true},
        {"Play seconds absurd", R"({"launches": 4, "playSeconds": 1e300})", 5, 0, true},
        {"Play seconds missing", R"({"launches": 4})", 5, 0, true},
        {"Play seconds past the double range", R"({"launches": 4, "playSeconds": 1e400})", 1, 0,
         true},
        {"An empty object", "{}", 1, 0, true},
        {"Null", "null", 1, 0, true},
        {"An array", "[41, 12.5]", 1, 0, true},
        {"Not JSON", "[1, 2", 1, 0, true},
    };
    return records;
}

class StoredRecords : public StoredAnalyticsTest,
                      public ::testing::WithParamInterface<StoredRecord> {};

TEST_P(StoredRecords, AreTakenOverOrMovedAsideAndCountingGoesOn) {
    const StoredRecord& stored = GetParam();
    writeRaw(file(), stored.text);
    launch();

    EXPECT_EQ(record().at("launches"), stored.launchesAfter);
    EXPECT_GE(record().at("playSeconds"), stored.secondsCarried);
    // The run adds about 0.05 s, so a carried 7 ends near 7.05, and one second is ample room. For
    // the record with the most play time, the lower bound and the limit below leave only the limit
    // itself: the sum is capped.
    EXPECT_LT(record().at("playSeconds"), stored.secondsCarried + 1);
    EXPECT_LE(record().at("playSeconds"), Analytics::kMostPlaySeconds);
    const std::vector<fs::path> aside = asideFiles();
    if (stored.refused) {
        ASSERT_EQ(aside.size(), 1u);
        // The old file must survive byte for byte, since it is the only copy of what couldn't be
        // used.
        EXPECT_EQ(readRaw(aside[0]), stored.text);
        expectOneLineNaming(aside[0].string());
    } else {
        EXPECT_TRUE(aside.empty());
        // The streamed text is evaluated only when the check fails, so lines()[0] is never read
        // from an empty log.
        EXPECT_TRUE(log_.lines().empty()) << log_.lines()[0].text;
        // With the two keys analytics owns taken out of both sides, the rest must match: {"note":
        // [1]} has to come through a rewrite untouched.
        nlohmann::json others = nlohmann::json::parse(stored.text);
        nlohmann::json othersNow = record();
        for (const char* key : {"launches", "playSeconds"}) {
            others.erase(key);
            othersNow.erase(key);
        }
        EXPECT_EQ(othersNow, others);
    }

    // The next launch takes the new record over without a word.
    const std::size_t linesBefore = log_.lines().size();
    launch();
    // Adding 1 to the largest count would overflow in the test as well, so that case expects the
    // same number again.
    const long long next =
        stored.launchesAfter == kLargestCount ? kLargestCount : stored.launchesAfter + 1;
    EXPECT_EQ(record().at("launches"), next);
    EXPECT_EQ(log_.lines().size(), linesBefore);
    EXPECT_EQ(asideFiles(), aside);
}

INSTANTIATE_TEST_SUITE_P(Analytics, StoredRecords, ::testing::ValuesIn(storedRecords()),
                         [](const testing::TestParamInfo<StoredRecord>& info) {
                             // GoogleTest allows only letters, digits and underscores in these
                             // names, while the records are named with spaces.
                             return testing_support::caseName(info.param.name);
                         });

class HostileAnalyticsFiles : public StoredAnalyticsTest,
                              public ::testing::WithParamInterface<HostileFile> {};

TEST_P(HostileAnalyticsFiles, AreMovedAsideWholeAndCountingStartsAfresh) {
    GetParam().make(file());
    // Taken before the launch, because afterwards nothing of the old file is left under this name.
    const std::string before = describe(file());
    launch();

    EXPECT_EQ(record().at("launches"), 1);
    const std::vector<fs::path> aside = asideFiles();
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(describe(aside[0]), before);
    expectOneLineNaming(aside[0].string());
}

INSTANTIATE_TEST_SUITE_P(Analytics, HostileAnalyticsFiles,
                         ::testing::ValuesIn(engine::storagetest::hostileFiles()),
                         engine::storagetest::hostileFileName);

class UnreadableAnalyticsFiles : public StoredAnalyticsTest,
                                 public ::testing::WithParamInterface<ReadFailure> {};

TEST_P(UnreadableAnalyticsFiles, AreLeftAsTheyAreForTheRun) {
    const std::string stored = R"({"launches": 41, "playSeconds": 12.5})";
    writeRaw(file(), stored);
    {
        // The failure lasts only for this block, so the test itself can read the file again
        // afterwards. A failed read says nothing about the content, so the good record may be
        // neither moved aside nor replaced by a fresh count.
        FailingCall failing(GetParam().call, Analytics::kFileName, GetParam().error);
        launch();
    }
    EXPECT_EQ(readRaw(file()), stored);
    EXPECT_TRUE(asideFiles().empty());
    expectOneLineNaming(std::system_category().message(GetParam().error));

    // The next run reads it.
    launch();
    // 41 + 1: the run that couldn't read the file left no trace in the count.
    EXPECT_EQ(record().at("launches"), 42);
}

INSTANTIATE_TEST_SUITE_P(Analytics, UnreadableAnalyticsFiles,
                         ::testing::ValuesIn(engine::storagetest::readFailures()),
                         engine::storagetest::readFailureName);

TEST_F(StoredAnalyticsTest, ABadFileThatCannotBeMovedAsideIsNotOverwritten) {
    writeRaw(file(), R"({"launches": "x"})");
    {
        // Moving aside comes before writing anew. When the move fails, the run has to do without a
        // record, as writing would destroy the only copy.
        FailingCall failing(FailingCall::Call::RenameNoReplace, Analytics::kFileName, EBUSY);
        launch();
    }
    EXPECT_EQ(readRaw(file()), R"({"launches": "x"})");
    EXPECT_TRUE(asideFiles().empty());
    expectOneLineNaming(std::system_category().message(EBUSY));
}

}  // namespace
