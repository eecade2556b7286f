// The result panel in the headless program: what it shows for each kind of result, how long it
// stands and slides, how the new-game button and the back key end it, and its caption with
// remote advert limits.
#include <gtest/gtest.h>

#include <fstream>
#include <ostream>
#include <string>

#include "support/CaseName.h"
#include "support/HeadlessRun.h"
#include "support/MatchReplay.h"

using testing_support::HeadlessResult;
using testing_support::runHeadless;
using testing_support::TempDir;

namespace {

int frameOf(const nlohmann::json& event) {
    return event["frame"].get<int>();
}

std::string repeated(const std::string& line, int times) {
    std::string script;
    for (int i = 0; i < times; ++i)
        script += line;
    return script;
}

// The last text a label was given before `frame`, or the frame's own.
std::string lastTextOf(const HeadlessResult& run, const std::string& object, int frame) {
    std::string text;
    for (const auto& e : run.ofType("text"))
        if (e["object"] == object && frameOf(e) <= frame)
            text = e["text"];
    return text;
}

struct OutcomeCase {
    const char* name;
    const char* settings;  // the player's stored record before the run
    int seed;
    int result;  // the autoplayed match whose result is looked at, from 1
    const char* outcome;
    const char* font;
    const char* message;
    double outcomeY;
    double buttonY;
    int level;  // after the result
};

void PrintTo(const OutcomeCase& c, std::ostream* os) {
    *os << c.name;
}

class ResultPanelOutcomes : public ::testing::TestWithParam<OutcomeCase> {};

// The panel is filled before it moves: its labels have their texts by the frame it starts to
// show, the frame its layer comes on.
TEST_P(ResultPanelOutcomes, ShowTheOutcomeInItsLookTheLevelLineAndTheirPositions) {
    const OutcomeCase& c = GetParam();
    TempDir data;
    std::ofstream(data.path() / "settings.json") << c.settings;
    const auto run = runHeadless(data.path(), repeated("until result_panel\n", c.result) + "dump\n",
                                 "--seed " + std::to_string(c.seed) + " --autoplay");
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    const auto panels = run.ofType("result_panel");
    ASSERT_EQ(panels.size(), static_cast<std::size_t>(c.result));
    const auto& panel = panels.back();
    EXPECT_EQ(panel["outcome"], c.outcome);
    EXPECT_EQ(panel["font"], c.font);
    EXPECT_EQ(panel["message"], c.message);
    EXPECT_EQ(panel["outcome_y"], c.outcomeY);
    EXPECT_EQ(panel["button_y"], c.buttonY);
    const int shownAt = frameOf(panel);
    EXPECT_EQ(lastTextOf(run, "WinLoseText", shownAt), c.outcome);
    EXPECT_EQ(lastTextOf(run, "MessageText", shownAt), c.message);
    EXPECT_EQ(frameOf(run.ofType("match_end").back()) + 1, shownAt)
        << "it shows in the frame after the match ends";
    const auto opened = run.ofType("panel").back();
    EXPECT_EQ(opened["name"], "ResultCanvas");
    EXPECT_EQ(opened["event"], "opened");
    EXPECT_EQ(frameOf(opened), shownAt);
    const auto state = run.ofType("state").at(0);
    EXPECT_EQ(state["IsShowResult"], true);
    EXPECT_EQ(state["level"], c.level);
    EXPECT_EQ(state["UseAds"], false);
    EXPECT_EQ(state["panels"], nlohmann::json::array()) << "nothing on the dialog canvas";
}

INSTANTIATE_TEST_SUITE_P(
    Results, ResultPanelOutcomes,
    ::testing::Values(OutcomeCase{"AWinThatRaisesTheLevel", R"({"KEY_WIN_COUNT": 2})", 3, 1, "Win",
                                  "WinFont", "Level Up \u2191", 100.0, -100.0, 2},
                      // At the top level the opponent outplays the bot; one loss keeps the level.
                      OutcomeCase{"ALossAtTheSameLevel", R"({"KEY_LEVEL": 100})", 1, 1, "Lose",
                                  "LoseFont", "", 75.0, -75.0, 100},
                      OutcomeCase{"ALossThatLowersTheLevel",
                                  R"({"KEY_LEVEL": 100, "KEY_LOSE_COUNT": 2})", 1, 1, "Lose",
                                  "LoseFont", "Level Down \u2193", 100.0, -100.0, 99},
                      // The tenth match of this seed ends with both sides empty at once.
                      OutcomeCase{"ADraw", "{}", 3, 10, "Draw", "DrawFont", "", 75.0, -75.0, 4}),
    [](const auto& info) { return testing_support::caseName(info.param.name); });

struct DismissCase {
    const char* name;
    const char* line;
};

void PrintTo(const DismissCase& c, std::ostream* os) {
    *os << c.name;
}

class ResultPanelDismissal : public ::testing::TestWithParam<DismissCase> {};

// A result left alone stays; the new-game button or the back key ends it: the panel slides out
// for 0.6 s, its layer going off in the 36th frame counted from the press's, and the next
// match is dealt meanwhile. The back key acts on the result panel first, so the game goes on;
// with nothing open, the next one quits.
TEST_P(ResultPanelDismissal, EndsTheResultAndSlidesOutIn06Seconds) {
    TempDir played;
    const auto bot = runHeadless(played.path(), "until match_end\n", "--seed 5 --autoplay");
    ASSERT_EQ(bot.exitCode, 0) << bot.errors;

    TempDir replayed;
    const auto run =
        runHeadless(replayed.path(),
                    testing_support::replayOf(bot, 0) + "until result_panel\nframes 120\ndump\n" +
                        GetParam().line + "\nuntil match_start\nkey back\nframes 100\ndump\n",
                    "--seed 5");
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    ASSERT_EQ(testing_support::tableEvents(run), testing_support::tableEvents(bot))
        << "the replay plays the same match";
    const auto states = run.ofType("state");
    ASSERT_EQ(states.size(), 1u) << "the back key with nothing open quit";
    EXPECT_EQ(states[0]["IsShowResult"], true) << "two seconds later, still there";
    const int pressedAt = frameOf(states[0]);
    const auto panels = run.ofType("panel");
    ASSERT_EQ(panels.size(), 2u);
    EXPECT_EQ(panels[0]["event"], "opened");
    EXPECT_EQ(frameOf(panels[0]), frameOf(run.ofType("result_panel").at(0)));
    EXPECT_EQ(panels[1], (nlohmann::json{{"frame", pressedAt + 35},
                                         {"t", (pressedAt + 35) / 60.0},
                                         {"type", "panel"},
                                         {"name", "ResultCanvas"},
                                         {"event", "closed"}}));
    const auto starts = run.ofType("match_start");
    ASSERT_EQ(starts.size(), 2u);
    EXPECT_GT(frameOf(starts[1]), pressedAt);
    for (const auto& text : run.ofType("text"))
        EXPECT_NE(text["object"], "TryAgainText") << "the caption stays New Game: no advert";
}

INSTANTIATE_TEST_SUITE_P(Presses, ResultPanelDismissal,
                         ::testing::Values(DismissCase{"TheNewGameButton", "click TryAgainButton"},
                                           DismissCase{"TheBackKey", "key back"}),
                         [](const auto& info) {
                             return testing_support::caseName(info.param.name);
                         });

// Remote limits that would offer an advert at every result: with no provider in the list none is
// ever ready, so the caption stays "New Game" and the press starts the next match.
TEST(ResultPanelScenarioTest, RemoteLimitsWithoutProvidersKeepTheNewGameCaption) {
    TempDir data;
    const auto run =
        runHeadless(data.path(),
                    "remote {\"ADS_DISPLAY_FREQUENCY\": 1, \"ADS_INTERVAL_SECONDS\": 0}\n" +
                        repeated("until result_panel\ndump\n", 3),
                    "--seed 3 --autoplay");
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    const auto states = run.ofType("state");
    ASSERT_EQ(states.size(), 3u);
    for (const auto& state : states) {
        EXPECT_EQ(state["UseAds"], false);
        EXPECT_EQ(state["remote"]["ADS_DISPLAY_FREQUENCY"], 1);
    }
    for (const auto& text : run.ofType("text"))
        EXPECT_NE(text["object"], "TryAgainText");
    EXPECT_EQ(run.ofType("match_start").size(), 3u) << "each press started the next match";
}

}  // namespace
