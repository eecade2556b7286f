// The statistics in the headless program: results counted into their own file and the state
// dump, the panel and its key, the reset behind its question, and stored files that are bad.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <functional>
#include <string>

#include "support/CaseName.h"
#include "support/HeadlessRun.h"

using testing_support::runHeadless;
using testing_support::TempDir;

namespace {

// A run that dumped nothing gives a null value, since back() on an empty list would be undefined.
nlohmann::json lastState(const testing_support::HeadlessResult& run) {
    const auto states = run.ofType("state");
    return states.empty() ? nlohmann::json() : states.back();
}

// With exceptions turned off, a missing or malformed file gives a discarded value and parse does
// not throw.
nlohmann::json stored(const std::filesystem::path& data) {
    std::ifstream file(data / "statistics.json");
    return nlohmann::json::parse(file, nullptr, false);
}

// Both runs share one data folder, so the second must add its match to the stored two: 2 + 1 = 3
// played and three recent entries.
TEST(StatisticsScenarioTest, EveryResultIsCountedInItsFileAndGoesOnInTheNextRun) {
    TempDir data;
    const auto first = runHeadless(
        data.path(), "until match_end\nuntil match_end\nframes 5\ndump\n", "--seed 1 --autoplay");
    ASSERT_EQ(first.exitCode, 0) << first.errors;
    const auto statistics = lastState(first)["statistics"];
    EXPECT_EQ(statistics["played"], 2);
    // The sum is compared, so the test does not depend on who wins the matches of this seed.
    EXPECT_EQ(statistics["won"].get<int>() + statistics["lost"].get<int>() +
                  statistics["drawn"].get<int>(),
              2);
    EXPECT_EQ(statistics["level_history"].size(), 2u);
    EXPECT_GT(statistics["seconds_played"].get<double>(), 10.0);
    EXPECT_EQ(stored(data.path())["recent"].size(), 2u);

    const auto second =
        runHeadless(data.path(), "until match_end\nframes 5\ndump\n", "--seed 2 --autoplay");
    ASSERT_EQ(second.exitCode, 0) << second.errors;
    EXPECT_EQ(lastState(second)["statistics"]["played"], 3);
    EXPECT_EQ(stored(data.path())["recent"].size(), 3u);
}

TEST(StatisticsScenarioTest, ItsKeyOpensOnePanelAndTheResetAsksFirstAndKeepsTheLevel) {
    TempDir data;
    std::ofstream(data.path() / "settings.json") << R"({"KEY_LEVEL": 3})";
    // Each recent pair is a result, 0 for a win and 1 for a loss, then the level. Level 2 has 0,
    // 0, 1, which is dumped as [2, 3, 2]: three played, two won. Level 3 has a single win, [3, 1,
    // 1].
    std::ofstream(data.path() / "statistics.json")
        << R"({"won": 3, "lost": 1, "highestLevel": 3, "recent": [[0, 2], [0, 2], [1, 2], [0, 3]]})";
    // The second f2 comes five frames after the first and must neither stack another panel nor
    // close the open one. The three dumps show the state before the reset, after No and after Yes.
    const auto run =
        runHeadless(data.path(),
                    "frames 30\nkey f2\nframes 5\nkey f2\nframes 20\ndump\n"
                    "click ResetButton\nframes 20\nclick NoButton\nframes 20\ndump\n"
                    "click ResetButton\nframes 20\nclick YesButton\nframes 20\ndump\n");
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    const auto states = run.ofType("state");
    ASSERT_EQ(states.size(), 3u);
    EXPECT_EQ(states[0]["panels"], nlohmann::json::array({"Statistics"}));
    EXPECT_EQ(states[0]["statistics"]["played"], 4);
    EXPECT_EQ(states[0]["statistics"]["levels_played"],
              nlohmann::json::parse("[[2, 3, 2], [3, 1, 1]]"));
    EXPECT_EQ(states[1]["statistics"]["played"], 4);
    EXPECT_EQ(states[2]["statistics"]["played"], 0);
    EXPECT_EQ(states[2]["level"], 3);
    // The question has closed, and the panel it was asked from is still open.
    EXPECT_EQ(states[2]["panels"], nlohmann::json::array({"Statistics"}));
    EXPECT_EQ(stored(data.path())["won"], 0);
}

struct HostileCase {
    const char* name;
    // Gets the path of statistics.json and puts there whatever the game is to find at its start.
    std::function<void(const std::filesystem::path&)> make;
    bool movedAside;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in place of the
// struct's raw bytes.
void PrintTo(const HostileCase& c, std::ostream* os) {
    *os << c.name;
}

class HostileStatisticsTest : public ::testing::TestWithParam<HostileCase> {};

TEST_P(HostileStatisticsTest, TheGamePlaysOnAndTheBytesAreKept) {
    TempDir data;
    const auto file = data.path() / "statistics.json";
    GetParam().make(file);
    const auto run =
        runHeadless(data.path(), "until match_end\nframes 5\ndump\n", "--seed 1 --autoplay");
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_NE(run.errors.find("statistics file"), std::string::npos) << run.errors;
    EXPECT_EQ(lastState(run)["statistics"]["played"].get<int>() >= 1, true);
    // Entries are counted by name alone, so a FIFO or a folder that was moved aside counts like a
    // plain file.
    int aside = 0;
    for (const auto& entry : std::filesystem::directory_iterator(data.path()))
        aside += entry.path().filename().string().starts_with("statistics.json.corrupt-");
    EXPECT_EQ(aside, GetParam().movedAside ? 1 : 0);
}

// The cases fail at different points: bytes that are no JSON, JSON with wrong types, and paths
// that are no regular file. Opening a FIFO to read normally blocks until a writer comes, so that
// run also shows that the game does not wait on it.
INSTANTIATE_TEST_SUITE_P(
    Files, HostileStatisticsTest,
    ::testing::Values(
        HostileCase{"Garbage", [](const auto& f) { std::ofstream(f) << "\x89PNG garbage"; }, true},
        HostileCase{"WrongTypes",
                    [](const auto& f) { std::ofstream(f) << R"({"won": "x", "recent": 7})"; },
                    true},
        HostileCase{"Fifo", [](const auto& f) { ::mkfifo(f.c_str(), 0600); }, true},
        HostileCase{"Folder", [](const auto& f) { std::filesystem::create_directory(f); }, true},
        HostileCase{"TooDeep",
                    [](const auto& f) {
                        // The brackets balance, so this is well-formed JSON, 100 arrays deep, and
                        // a syntax check alone would accept it.
                        std::ofstream(f) << std::string(100, '[') << std::string(100, ']');
                    },
                    true}),
    [](const auto& info) { return testing_support::caseName(info.param.name); });

}  // namespace
