// The headless program end to end: script, trace, exit codes, stored level across runs.
#include <gtest/gtest.h>

#include <fstream>
#include <ostream>
#include <string>

#include "support/HeadlessRun.h"

using testing_support::runHeadless;
using testing_support::TempDir;

namespace {

// The run stops at the match start, so its trace holds the deal and nothing played after it. That
// is why the number of moves can be checked exactly.
TEST(HeadlessGameTest, TracesTheDealAndTheStateOfTheTableAtTheMatchStart) {
    TempDir data;
    auto run = runHeadless(data.path(), "until match_start\ndump\n");
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    const auto moves = run.ofType("move");
    ASSERT_EQ(moves.size(), 52u) << "the deal is the first 52 moves";
    for (const auto& move : moves) {
        EXPECT_EQ(move["from"], "Dealer");
        // A traced card is an array with its suit at index 1, and odd suits go to the player. Two
        // suits of 13 cards make the 26 in each hand checked below.
        const int suit = move["card"][1];
        EXPECT_EQ(move["to"], suit % 2 ? "PlayerHand" : "OpponentHand");
    }
    // The first and last cards leave in different frames: the deal takes time and is not done in
    // one step.
    EXPECT_LT(moves.front()["frame"].get<int>(), moves.back()["frame"].get<int>());
    const auto state = run.ofType("state").at(0);
    EXPECT_EQ(state["piles"]["PlayerHand"].size(), 26u);
    EXPECT_EQ(state["piles"]["OpponentHand"].size(), 26u);
    for (const auto& card : state["piles"]["PlayerHand"])
        EXPECT_EQ(card[2], false) << "face down";
    EXPECT_EQ(state["IsGame"], true);
    EXPECT_EQ(state["level"], 1);
    const auto texts = run.ofType("text");
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts.front()["object"], "LevelText");
    EXPECT_EQ(texts.front()["text"], "Level:1");
}

// Each run has its own data folder, because a level or record stored by the first would change the
// second. The whole event lists are compared, so a difference in one frame number or one text is
// enough to fail.
TEST(HeadlessGameTest, TheSameSeedReplaysTheSameGame) {
    TempDir first, second;
    const std::string script = "until match_start\nframes 300\ndump\n";
    auto a = runHeadless(first.path(), script, "--seed 42 --autoplay");
    auto b = runHeadless(second.path(), script, "--seed 42 --autoplay");
    ASSERT_EQ(a.exitCode, 0) << a.errors;
    EXPECT_EQ(a.events, b.events);
}

TEST(HeadlessGameTest, AutoplayFinishesAMatchAndTheLevelSurvivesARestart) {
    TempDir data;
    // A player at level 7 with two wins in a row: the next win raises the level.
    std::ofstream(data.path() / "settings.json") << R"({"KEY_LEVEL": 7, "KEY_WIN_COUNT": 2})";
    // The five frames after the match end give the result panel time to show and its texts time to
    // be set before the dump.
    auto run = runHeadless(data.path(), "until match_end\nframes 5\ndump\n", "--seed 3 --autoplay");
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    const auto ends = run.ofType("match_end");
    ASSERT_EQ(ends.size(), 1u);
    const auto state = run.ofType("state").at(0);
    EXPECT_EQ(state["IsShowResult"], true);
    const std::string result = ends[0]["result"];
    // The expectations follow the result the trace reports, so the test does not depend on who
    // wins with this seed. From level 7 with two wins, a third win gives level 8, while a loss or
    // a draw stays at 7.
    const int level = result == "PlayerIsWin" ? 8 : 7;
    EXPECT_EQ(state["level"], level) << result;
    // A win that raises the level leaves the text empty, a loss starts a new count at "1 loss",
    // and a draw keeps the stored "2 wins".
    EXPECT_EQ(run.ofType("text").back()["text"], result == "PlayerIsLose" ? "1 loss"
                                                 : result == "Draw"       ? "2 wins"
                                                                          : "");

    // The second run uses the same data folder and plays no match, so its level and counts can
    // only come from what the first run stored.
    auto again = runHeadless(data.path(), "frames 2\ndump\n");
    ASSERT_EQ(again.exitCode, 0) << again.errors;
    const auto restarted = again.ofType("state").at(0);
    EXPECT_EQ(restarted["level"], level);
    EXPECT_EQ(restarted["win_count"], state["win_count"]);
    EXPECT_EQ(restarted["lose_count"], state["lose_count"]);
    EXPECT_EQ(again.ofType("text").front()["text"], "Level:" + std::to_string(level));
}

// Exit code 2 stands for a script line that is refused, 3 for an `until` whose event did not come
// within its frame limit, and 0 for a run that ended normally, by the script's end or by the back
// key.
TEST(HeadlessGameTest, ExitCodesNameTheFault) {
    TempDir data;
    struct Case {
        const char* script;
        int exitCode;
        const char* message;
    };
    const Case cases[] = {
        {"frames 10\nfly away\n", 2, "line 2"},
        {"swipe Nowhere 90\n", 2, "Nowhere"},
        {"frames x\n", 2, "line 1"},
        {"until match_end 30\n", 3, "match_end"},
        {"# a comment\n\nframes 5\nkey back\nframes 100\n", 0, ""},
        {"frames 5\nkey tab 3\nkey f1\n", 0, ""},
        {"frames 5\nkey shift+tab 2\n", 0, ""},
        {"frames 5\nkey shift+\n", 2, "script line 2: \"key\" takes NAME"},
        {"frames 5\nkey escape\n", 2, "script line 2: \"key\" takes NAME [N], NAME one of back,"},
    };
    for (const auto& c : cases) {
        auto run = runHeadless(data.path(), c.script);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.script << run.errors;
        // An empty message is found at position 0 of any string, so the cases that succeed are
        // checked by their exit code alone.
        EXPECT_NE(run.errors.find(c.message), std::string::npos) << run.errors;
    }
}

TEST(HeadlessGameTest, ARemoteUpdateNestedTooDeeplyIsABadLine) {
    TempDir data;
    // Builds objects inside one another around a 0: two levels give {"a":{"a":0}}.
    const auto nested = [](int levels) {
        std::string json;
        for (int i = 0; i < levels; ++i)
            json += "{\"a\":";
        return json + "0" + std::string(static_cast<std::size_t>(levels), '}');
    };
    struct Case {
        int levels;
        int exitCode;
    };
    // 64 is the last depth taken and 65 the first refused. The very deep one must end in the same
    // ordinary error and not exhaust the stack.
    const Case cases[] = {{64, 0}, {65, 2}, {100000, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.levels);
        auto run = runHeadless(data.path(), "frames 1\nremote " + nested(c.levels) + "\n");
        // The error text is cut to 300 characters, so a failure with a very long line stays
        // readable.
        EXPECT_EQ(run.exitCode, c.exitCode) << run.errors.substr(0, 300);
        if (c.exitCode == 0) {
            EXPECT_EQ(run.ofType("remote").size(), 1u);
        } else {
            EXPECT_NE(run.errors.find("script line 2: \"remote\" takes one JSON object: nested "
                                      "more than 64 levels deep"),
                      std::string::npos)
                << run.errors.substr(0, 300);
        }
    }
}

struct ClockCase {
    const char* name;
    const char* script;
    int exitCode;
    const char* message;
};
// GoogleTest finds this by argument-dependent lookup and prints the case's name in place of the
// struct's raw bytes.
void PrintTo(const ClockCase& c, std::ostream* os) {
    *os << c.name;
}

class HeadlessClockTest : public testing::TestWithParam<ClockCase> {};

TEST_P(HeadlessClockTest, AJumpTheWallClockCannotTakeIsABadLine) {
    TempDir data;
    auto run = runHeadless(data.path(), GetParam().script);
    EXPECT_EQ(run.exitCode, GetParam().exitCode) << run.errors;
    EXPECT_NE(run.errors.find(GetParam().message), std::string::npos) << run.errors;
}

// The system clock counts 64-bit nanoseconds since 1970: about 9.2e9 seconds in all.
INSTANTIATE_TEST_SUITE_P(
    Jumps, HeadlessClockTest,
    testing::Values(ClockCase{"ADay", "clock +86400\nframes 1\n", 0, ""},
                    ClockCase{"AFraction", "clock +0.5\nframes 1\n", 0, ""},
                    ClockCase{"Huge", "frames 1\nclock +1e308\n", 2, "line 2"},
                    ClockCase{"PastAllTheClockHolds", "clock +9223372037\n", 2, "line 1"},
                    ClockCase{"PastTheEndInTwoJumps", "clock +4e9\nclock +4e9\n", 2, "line 2"},
                    ClockCase{"Infinite", "clock +inf\n", 2, "line 1"},
                    ClockCase{"NotANumber", "clock +nan\n", 2, "line 1"},
                    ClockCase{"Backwards", "clock +-1\n", 2, "line 1"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(HeadlessGameTest, APathThatIsNotUtf8IsTracedWithReplacementCharacters) {
    TempDir data;
    // The byte 0xFF occurs nowhere in valid UTF-8, so the name cannot go into the JSON trace as it
    // is.
    const std::string picture = (data.path() / "\xff.png").string();
    auto run = runHeadless(data.path(), "screenshot " + picture + "\nframes 1\n");
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    const auto captures = run.ofType("capture");
    ASSERT_EQ(captures.size(), 1u);
    // EF BF BD is U+FFFD in UTF-8. Only the traced path is changed this way, and "ok" tells that
    // the capture itself succeeded.
    EXPECT_EQ(captures[0]["path"], (data.path() / "\xEF\xBF\xBD.png").string()) << "U+FFFD";
    EXPECT_EQ(captures[0]["ok"], true);
}

// A trace short enough to wait in the stream's buffer fails when the run ends; a match's fails
// on the way and ends the run there, long before the script's end.
TEST(HeadlessGameTest, ATraceThatCannotBeWrittenEndsTheRunWithItsOwnExitCode) {
    // On Linux, /dev/full can be opened but refuses written data with a "no space left" error.
    // This makes the trace fail without filling a disk.
    TempDir data;
    const struct {
        const char* script;
        long long lastFrame;
    } cases[] = {{"frames 10\n", 10}, {"until match_end\nframes 36000\n", 36000}};
    for (const auto& c : cases) {
        auto run = runHeadless(data.path(), c.script, "--seed 1 --autoplay", "/dev/full");
        EXPECT_EQ(run.exitCode, 5) << c.script << run.errors;
        const std::string said = "could not write the trace /dev/full; the run ended at frame ";
        const auto at = run.errors.find(said);
        ASSERT_NE(at, std::string::npos) << run.errors;
        // The number right after the message is the frame the run ended at; stoll stops at the
        // first character that is not a digit. The second script would need more than 36000 frames
        // to finish, so a number within that limit shows that the run was cut short.
        EXPECT_LE(std::stoll(run.errors.substr(at + said.size())), c.lastFrame) << c.script;
    }
}

TEST(HeadlessGameTest, TheBackKeyWithNothingOpenQuitsAtOnce) {
    TempDir data;
    // If the game went on after the key, the 600 frames would pass and the dump would leave a
    // "state" event. Its absence, together with exit code 0, shows a normal quit.
    auto run = runHeadless(data.path(), "frames 5\nkey back\nframes 600\ndump\n");
    EXPECT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_TRUE(run.ofType("state").empty()) << "nothing after the quit";
}

}  // namespace
