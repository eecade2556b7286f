// The opponent character in the headless program: her greeting, her lines for each event of a
// match, the hints, the volumes and what the state dump tells of her.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>

#include "character/VoiceManager.h"
#include "support/HeadlessRun.h"
#include "support/MatchReplay.h"

using brisko::VoiceManager;
using testing_support::HeadlessResult;
using testing_support::replayOf;
using testing_support::runHeadless;
using testing_support::tableEvents;
using testing_support::TempDir;

namespace {

bool isIn(VoiceManager::Group group, const nlohmann::json& clip) {
    if (!clip.is_string())
        return false;
    for (auto kind : group)
        if (VoiceManager::nameOf(kind) == clip.get<std::string>())
            return true;
    return false;
}

int frameOf(const nlohmann::json& event) {
    return event["frame"].get<int>();
}

class CharacterLines : public ::testing::TestWithParam<int> {};

// Every line she says has its reason in the trace: the greeting once her clips are loaded, the
// call word at each Brisko touch, her result line the frame after a match ends, and an angry
// line when the player spoils her move (the only other reason during autoplay).
TEST_P(CharacterLines, EachLineSheSaysComesFromTheGroupOfItsEvent) {
    TempDir data;
    const auto run = runHeadless(data.path(), "frames 3000\n",
                                 "--seed " + std::to_string(GetParam()) + " --autoplay");
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    std::map<int, std::string> reasons;  // frame to the event that asks for a line
    for (const auto& e : run.events) {
        if (e["type"] == "brisko")
            reasons[frameOf(e)] = "brisko";
        if (e["type"] == "match_end")
            reasons[frameOf(e) + 1] = e["result"];
    }
    const auto lines = run.ofType("voice");
    ASSERT_GE(lines.size(), 4u);
    const auto volumes = run.ofType("volume");
    ASSERT_EQ(volumes.size(), 2u);
    EXPECT_EQ(volumes[0]["owner"], "BGMManager");
    EXPECT_EQ(frameOf(volumes[0]), 0) << "the music's volume at the start";
    EXPECT_EQ(volumes[1]["owner"], "VoiceManager");
    EXPECT_EQ(frameOf(volumes[1]), frameOf(lines[0])) << "her volume just before she greets";
    EXPECT_GE(frameOf(lines[0]), 2 * VoiceManager::AudioKindCount)
        << "a clip loads in the frame after it is asked for, and is seen the frame after that";
    EXPECT_TRUE(isIn(VoiceManager::GreetingsSounds, lines[0]["clip"]));
    std::map<int, std::vector<std::string>> statesAt;  // frame to the states faded into
    for (const auto& e : run.ofType("anim"))
        statesAt[frameOf(e)].push_back(e["state"]);
    using States = std::vector<std::string>;
    EXPECT_EQ(statesAt[0], States{"Idle"}) << "bound and started in Idle";
    EXPECT_EQ(statesAt[frameOf(lines[0])], States{"Smile"}) << "her greeting's smile";
    const nlohmann::json* lastBrisko = nullptr;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const auto& line = lines[i];
        const auto reason = reasons.find(frameOf(line));
        const std::string why = reason == reasons.end() ? "a spoiled move" : reason->second;
        SCOPED_TRACE("frame " + std::to_string(frameOf(line)) + ", " + why);
        const States& states = statesAt[frameOf(line)];
        if (why == "brisko") {
            EXPECT_TRUE(isIn(VoiceManager::BriskoSounds, line["clip"]));
            EXPECT_TRUE(states.empty()) << "the call word leaves her state";
            if (lastBrisko && &lines[i - 1] == lastBrisko) {
                EXPECT_NE(line["clip"], (*lastBrisko)["clip"]) << "no line follows itself";
            }
            lastBrisko = &line;
        } else if (why == "PlayerIsLose") {
            EXPECT_TRUE(isIn(VoiceManager::WinSounds, line["clip"]));
            EXPECT_EQ(states, States{"Smile"});
        } else if (why == "PlayerIsWin") {
            EXPECT_TRUE(isIn(VoiceManager::LoseSounds, line["clip"]));
            EXPECT_EQ(states, States{"Sad"});
        } else if (why == "Draw") {
            EXPECT_TRUE(isIn(VoiceManager::LoseSounds, line["clip"]));
            EXPECT_EQ(states, States{"Trouble"});
        } else {
            EXPECT_TRUE(isIn(VoiceManager::AngrySounds, line["clip"]));
            EXPECT_EQ(states, States{"Trouble"});
        }
    }
    EXPECT_FALSE(run.ofType("match_end").empty());
}

INSTANTIATE_TEST_SUITE_P(Seeds, CharacterLines, ::testing::Values(1, 5, 7, 42));

TEST(CharacterScenarioTest, TheStoredVolumesApplyAndTheDumpShowsThemWithTheRemoteDefaults) {
    TempDir data;
    std::ofstream(data.path() / "settings.json") << R"({"BGMVolume": 7, "VoiceVolume": 11})";
    const auto run = runHeadless(data.path(), "frames 120\ndump\n");
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    const auto volumes = run.ofType("volume");
    ASSERT_EQ(volumes.size(), 2u);
    EXPECT_EQ(volumes[0], (nlohmann::json{{"frame", 0},
                                          {"t", 0.0},
                                          {"type", "volume"},
                                          {"owner", "BGMManager"},
                                          {"step", 7},
                                          {"volume", 0.21}}));
    EXPECT_EQ(volumes[1]["step"], 11);
    EXPECT_EQ(volumes[1]["volume"], 0.0) << "a step above the table is silent";
    const auto state = run.ofType("state").at(0);
    // The first check of the review request starts its week at launch (the headless clock's
    // start, local time).
    EXPECT_EQ(state["settings"],
              (nlohmann::json{{"BGMVolume", 7},
                              {"VoiceVolume", 11},
                              {"DateTimeLastReviewRequestKey", "-8584343812854775808"}}));
    EXPECT_EQ(state["remote"], (nlohmann::json{{"ADS_DISPLAY_FREQUENCY", 2147483647},
                                               {"ADS_INTERVAL_SECONDS", 3.4028235e38},
                                               {"TRY_AGAIN_SOUND_LIMIT_COUNT", 2147483647},
                                               {"SECONDS_TO_SLEEP", 2147483647}}));
    EXPECT_EQ(state["sleeping"], false);
    EXPECT_EQ(state["HasAdvantage"], true) << "26 cards each";
    EXPECT_EQ(state["anim_state"], "Smile") << "her greeting's smile lasts 2.5 s";
}

// The player only opens the match with a Brisko touch, then does nothing: the hints come once
// more than five seconds have passed since the last card went onto a lead, only over stages
// whose card fits one; a swipe of one, replayed on the same seed, takes them all away in its
// frame.
TEST(CharacterScenarioTest, HintsComeAfterMoreThanFiveSecondsOverStagesThatCanPlayAndGoAtAMove) {
    TempDir first;
    const std::string untilHints =
        "until match_start\nuntil brisko_panels\ntouch PlayerHand\nuntil hints 6000\n";
    const auto idle = runHeadless(first.path(), untilHints + "dump\n", "--seed 8");
    ASSERT_EQ(idle.exitCode, 0) << idle.errors;
    const auto hints = idle.ofType("hints");
    ASSERT_EQ(hints.size(), 1u);
    const auto shown = hints[0]["piles"];
    ASSERT_FALSE(shown.empty());
    int lastLeadMove = -1;
    for (const auto& move : idle.ofType("move"))
        if (move["to"] == "PlayerLead" || move["to"] == "OpponentLead")
            lastLeadMove = frameOf(move);
    // The move's own frame is the first counted: 300 frames of 1/60 s make 5.00001 s.
    EXPECT_EQ(frameOf(hints[0]) - lastLeadMove, 299) << "in the 300th frame from the last move";
    const auto state = idle.ofType("state").at(0);
    EXPECT_EQ(state["IsShowHints"], true);
    const auto top = [&](const char* lead) { return state["piles"][lead].back()[0].get<int>(); };
    const auto fits = [](int card, int lead) {
        return (card + 1) % 13 == lead || (lead + 1) % 13 == card;
    };
    std::string pileToSwipe, leadToSwipe;
    for (int i = 0; i < 4; ++i) {
        const std::string stage = "PlayerStages[" + std::to_string(i) + "]";
        const auto& cards = state["piles"][stage];
        bool canPlay = false;
        for (const char* lead : {"PlayerLead", "OpponentLead"}) {
            if (!cards.empty() && fits(cards.back()[0].get<int>(), top(lead))) {
                canPlay = true;
                pileToSwipe = stage;
                leadToSwipe = lead;
            }
        }
        const bool hinted = std::find(shown.begin(), shown.end(), stage) != shown.end();
        EXPECT_EQ(hinted, canPlay) << stage;
    }

    TempDir second;
    const auto moved =
        runHeadless(second.path(),
                    untilHints + "swipe " + pileToSwipe + " to " + leadToSwipe + "\n", "--seed 8");
    ASSERT_EQ(moved.exitCode, 0) << moved.errors;
    const auto after = moved.ofType("hints");
    ASSERT_EQ(after.size(), 2u);
    EXPECT_EQ(after[1]["piles"], nlohmann::json::array());
    const auto leadMoves = moved.ofType("move");
    EXPECT_EQ(frameOf(leadMoves.back()), frameOf(after[1])) << "gone in the frame of the move";
}

}  // namespace

// A result left on screen: once it has stood longer than the remote sleep time she falls asleep
// with her sleeping breath; leaving the result wakes her into the idle of her advantage (after
// the player's win she is behind in cards) and stops the breath.
TEST(CharacterScenarioTest, SheSleepsOverAResultLeftOnScreenAndWakesWhenItGoes) {
    const std::string remote = "remote {\"SECONDS_TO_SLEEP\": 10}\n";
    TempDir played;
    const auto bot =
        runHeadless(played.path(), remote + "until match_end\n", "--seed 5 --autoplay");
    ASSERT_EQ(bot.exitCode, 0) << bot.errors;
    ASSERT_EQ(bot.ofType("match_end").at(0)["result"], "PlayerIsWin");

    TempDir replayed;
    const auto run = runHeadless(
        replayed.path(),
        remote + replayOf(bot, 1) + "frames 700\ndump\nkey back\nframes 40\ndump\n", "--seed 5");
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    ASSERT_EQ(tableEvents(run), tableEvents(bot)) << "the replay plays the same match";
    const int end = frameOf(run.ofType("match_end").at(0));
    const auto sleeps = run.ofType("sleep");
    ASSERT_EQ(sleeps.size(), 2u);
    EXPECT_EQ(sleeps[0]["on"], true);
    // The result shows the frame after the match ends and resets her timer in its dispatcher
    // phase; 600 frames of 1/60 s then make 10.00002 s.
    EXPECT_EQ(frameOf(sleeps[0]), end + 1 + 600);
    EXPECT_EQ(sleeps[1]["on"], false);
    const auto asleep = run.ofType("state").at(0);
    EXPECT_EQ(asleep["sleeping"], true);
    EXPECT_EQ(asleep["anim_state"], "Sleep");
    EXPECT_EQ(asleep["remote"]["SECONDS_TO_SLEEP"], 10);
    const auto awake = run.ofType("state").at(1);
    EXPECT_EQ(awake["sleeping"], false);
    EXPECT_EQ(awake["anim_state"], "AnfovorableIdle") << "her hand was full as she woke";
    bool breathed = false;
    for (const auto& line : run.ofType("voice"))
        breathed = breathed || (frameOf(line) == frameOf(sleeps[0]) && line["clip"] == "寝息");
    EXPECT_TRUE(breathed) << "the breath starts as she falls asleep";
    const auto stops = run.ofType("voice_stop");
    ASSERT_EQ(stops.size(), 1u);
    EXPECT_EQ(frameOf(stops[0]), frameOf(sleeps[1]) + 30) << "as the fade out of Sleep ends";
}

TEST(CharacterScenarioTest, ALaterUpdateWithoutTheSleepTimeGivesItsDefaultBack) {
    TempDir data;
    const auto run = runHeadless(
        data.path(),
        "remote {\"SECONDS_TO_SLEEP\": 1, \"TRY_AGAIN_SOUND_LIMIT_COUNT\": 2}\ndump\n"
        "remote {\"TRY_AGAIN_SOUND_LIMIT_COUNT\": 2}\nuntil match_start\nframes 900\ndump\n",
        "--seed 1");
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    const auto states = run.ofType("state");
    EXPECT_EQ(states.at(0)["remote"]["SECONDS_TO_SLEEP"], 1);
    EXPECT_EQ(states.at(1)["remote"]["SECONDS_TO_SLEEP"], 2147483647);
    EXPECT_EQ(states.at(1)["remote"]["TRY_AGAIN_SOUND_LIMIT_COUNT"], 2);
    EXPECT_EQ(states.at(1)["IsShowBriskoPanels"], true) << "a prompt stands there all along";
    EXPECT_TRUE(run.ofType("sleep").empty());
}

// With the remote count limit at 2, every second result line is followed, once it has ended,
// by a line asking for another game; no advert ever comes, so never one proposing a break.
TEST(CharacterScenarioTest, EverySecondResultBringsAnAfterResultLineWithALimitOf2) {
    TempDir data;
    const auto run =
        runHeadless(data.path(), "remote {\"TRY_AGAIN_SOUND_LIMIT_COUNT\": 2}\nframes 12000\n",
                    "--seed 7 --autoplay");
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    std::vector<std::size_t> resultLines;
    const auto lines = run.ofType("voice");
    std::set<int> resultFrames;
    for (const auto& end : run.ofType("match_end"))
        resultFrames.insert(frameOf(end) + 1);
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (resultFrames.count(frameOf(lines[i])))
            resultLines.push_back(i);
    ASSERT_GE(resultLines.size(), 4u);
    for (std::size_t n = 0; n < resultLines.size(); ++n) {
        const std::size_t until = n + 1 < resultLines.size() ? resultLines[n + 1] : lines.size();
        int afterResult = 0;
        for (std::size_t i = resultLines[n] + 1; i < until; ++i) {
            EXPECT_FALSE(isIn(VoiceManager::TryAgainAds, lines[i]["clip"]));
            afterResult += isIn(VoiceManager::TryAgain, lines[i]["clip"]);
        }
        EXPECT_EQ(afterResult, n % 2 == 1 ? 1 : 0) << "result " << n + 1;
    }
}
