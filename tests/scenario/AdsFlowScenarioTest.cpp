// Adverts before a new game in the headless program: when the new-game button offers one, what
// the caption and her voice say then, and how a press, the advert and its end lead on to the
// next match. Matches against the top-level opponent end in 10 to 25 seconds; the bot plays
// them, and a replay without the bot keeps the last result on screen for the button.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include "support/CaseName.h"
#include "support/HeadlessRun.h"
#include "support/MatchReplay.h"

using testing_support::HeadlessResult;
using testing_support::runHeadless;
using testing_support::TempDir;

namespace {

constexpr const char* kTopLevel = R"({"KEY_LEVEL": 100})";
constexpr const char* kWatchAdsCaption = "Watch Ads\nNew Game";
// The two lines that propose a break before the next game.
const std::vector<std::string> kTryAgainAdsClips{"ちょっと休憩しよっか", "休憩してもう一回やろ"};

int frameOf(const nlohmann::json& event) {
    return event["frame"].get<int>();
}

std::string remoteLine(int frequency, double intervalSeconds) {
    return "remote " +
           nlohmann::json{{"ADS_DISPLAY_FREQUENCY", frequency},
                          {"ADS_INTERVAL_SECONDS", intervalSeconds}}
               .dump() +
           "\n";
}

std::string repeated(const std::string& line, int times) {
    std::string script;
    for (int i = 0; i < times; ++i)
        script += line;
    return script;
}

// A fresh player at the top level, so that matches are short.
HeadlessResult runAtTopLevel(const std::string& script, const std::string& args) {
    TempDir data;
    std::ofstream(data.path() / "settings.json") << kTopLevel;
    return runHeadless(data.path(), script, args);
}

// "provider event" for every advert event from `frame` on.
std::vector<std::string> adEventsFrom(const HeadlessResult& run, int frame) {
    std::vector<std::string> found;
    for (const auto& e : run.ofType("ad"))
        if (frameOf(e) >= frame)
            found.push_back(e["provider"].get<std::string>() + " " + e["event"].get<std::string>());
    return found;
}

std::vector<std::string> captionsBetween(const HeadlessResult& run, int from, int to) {
    std::vector<std::string> found;
    for (const auto& e : run.ofType("text"))
        if (e["object"] == "TryAgainText" && frameOf(e) >= from && frameOf(e) < to)
            found.push_back(e["text"]);
    return found;
}

bool isTryAgainAdsLine(const nlohmann::json& voice) {
    for (const auto& clip : kTryAgainAdsClips)
        if (voice["clip"] == clip)
            return true;
    return false;
}

// The `matches` matches that `prefix` and the bot play, replayed without the bot (the prefix's
// lines that take a frame counted in `prefixFrames`), then `after`.
struct ReplayedRun {
    HeadlessResult bot;
    HeadlessResult replay;
};

ReplayedRun replayThenRun(const std::string& prefix, int prefixFrames, int matches,
                          const std::string& after, int seed = 1) {
    const std::string seedArg = "--seed " + std::to_string(seed);
    ReplayedRun runs;
    runs.bot =
        runAtTopLevel(prefix + repeated("until match_end\n", matches), seedArg + " --autoplay");
    runs.replay = runAtTopLevel(
        prefix + testing_support::replayOfMatches(runs.bot, prefixFrames, matches) + after,
        seedArg);
    return runs;
}

// Three results inside the first minute reach the count but not the interval; the first result
// after it offers the advert, the voice proposes a break, and the press shows the advert while
// the result stays until the advert ends.
TEST(AdsFlowScenarioTest, TheFirstResultAfterTheIntervalWithTheCountReachedOffersAnAdvert) {
    const std::string prefix = remoteLine(3, 60) + "ads AdsPrimaryInterstitial ready\n";
    const auto probe =
        runAtTopLevel(prefix + repeated("until result_panel\ndump\n", 6), "--seed 1 --autoplay");
    ASSERT_EQ(probe.exitCode, 0) << probe.errors;
    const auto probeStates = probe.ofType("state");
    int withinTheMinute = 0;
    for (const auto& state : probeStates) {
        if (state["t"].get<double>() > 60.0)
            break;
        ++withinTheMinute;
        EXPECT_EQ(state["UseAds"], false) << "at " << state["t"] << " s";
    }
    ASSERT_GE(withinTheMinute, 3) << "the count is reached inside the first minute";
    ASSERT_LT(withinTheMinute, static_cast<int>(probeStates.size()));
    EXPECT_EQ(probeStates[withinTheMinute]["UseAds"], true)
        << "at " << probeStates[withinTheMinute]["t"] << " s";
    const int offeredMatch = withinTheMinute + 1;
    // The offer does not carry over: the next result, inside a minute of it, offers nothing.
    ASSERT_LT(offeredMatch, static_cast<int>(probeStates.size()));
    EXPECT_EQ(probeStates[offeredMatch]["UseAds"], false);
    const int nextShownAt = frameOf(probe.ofType("result_panel").at(offeredMatch));
    EXPECT_EQ(captionsBetween(probe, nextShownAt, nextShownAt + 1),
              std::vector<std::string>{"New Game"});

    const auto runs = replayThenRun(prefix, 1, offeredMatch,
                                    "until result_panel\nframes 300\ndump\nclick TryAgainButton\n"
                                    "frames 600\ndump\nads finish\nuntil match_start 600\ndump\n");
    ASSERT_EQ(runs.replay.exitCode, 0) << runs.replay.errors;
    ASSERT_EQ(testing_support::tableEventsOfMatches(runs.replay, offeredMatch),
              testing_support::tableEventsOfMatches(runs.bot, offeredMatch))
        << "the replay plays the same matches";
    const auto panels = runs.replay.ofType("result_panel");
    ASSERT_EQ(panels.size(), static_cast<std::size_t>(offeredMatch));
    const int offeredAt = frameOf(panels.back());
    EXPECT_EQ(captionsBetween(runs.replay, 0, offeredAt), std::vector<std::string>{});
    EXPECT_EQ(captionsBetween(runs.replay, offeredAt, offeredAt + 1),
              std::vector<std::string>{kWatchAdsCaption});

    int breakLines = 0;
    for (const auto& voice : runs.replay.ofType("voice")) {
        if (!isTryAgainAdsLine(voice))
            continue;
        ++breakLines;
        EXPECT_GT(frameOf(voice), offeredAt) << "a break is proposed only with an advert coming";
    }
    EXPECT_EQ(breakLines, 1);

    const auto states = runs.replay.ofType("state");
    ASSERT_EQ(states.size(), 3u);
    EXPECT_EQ(states[0]["UseAds"], true);
    EXPECT_EQ(states[0]["IsShowResult"], true);
    const int pressedAt = frameOf(states[0]);
    EXPECT_EQ(states[1]["IsShowResult"], true) << "ten seconds into the advert";
    EXPECT_EQ(states[1]["IsGame"], false);
    EXPECT_EQ(states[2]["IsGame"], true);
    const auto starts = runs.replay.ofType("match_start");
    ASSERT_EQ(starts.size(), static_cast<std::size_t>(offeredMatch + 1));
    EXPECT_GT(frameOf(starts.back()), frameOf(states[1])) << "only the advert's end starts it";
    EXPECT_EQ(adEventsFrom(runs.replay, pressedAt),
              (std::vector<std::string>{
                  "AdsPrimaryInterstitial shown", "AdsPrimaryInterstitial closed",
                  "AdsPrimaryInterstitial requested", "AdsPrimaryInterstitial loaded"}));
}

struct EndCase {
    const char* name;
    const char* readyLines;  // `ads` lines: the providers that have an advert
    const char* endLine;
    const char* endEvent;  // as the shown provider reports it
};

void PrintTo(const EndCase& c, std::ostream* os) {
    *os << c.name;
}

class AdsFlowEnds : public ::testing::TestWithParam<EndCase> {};

// With an advert at every result, the first result offers one; however it ends, the result
// goes and the next match starts, and the provider that showed it asks for the next advert.
TEST_P(AdsFlowEnds, EachEndOfTheAdvertStartsTheNextMatchAndRequestsTheNextAdvert) {
    const EndCase& c = GetParam();
    const auto runs = replayThenRun(
        remoteLine(1, 0) + c.readyLines, 1, 1,
        std::string("until result_panel\nframes 60\nclick TryAgainButton\nframes 120\ndump\n") +
            c.endLine + "\nuntil match_start 600\nframes 1\ndump\n");
    ASSERT_EQ(runs.replay.exitCode, 0) << runs.replay.errors;
    const auto states = runs.replay.ofType("state");
    ASSERT_EQ(states.size(), 2u);
    EXPECT_EQ(states[0]["IsShowResult"], true);
    EXPECT_EQ(states[1]["IsShowResult"], false);
    EXPECT_EQ(states[1]["IsGame"], true);
    const int pressedAt = frameOf(runs.replay.ofType("result_panel").at(0)) + 60;
    const auto events = adEventsFrom(runs.replay, pressedAt);
    ASSERT_GE(events.size(), 3u);
    const std::string provider = events[0].substr(0, events[0].find(' '));
    EXPECT_NE(std::string(c.readyLines).find(provider), std::string::npos)
        << provider << " is not one of the ready";
    EXPECT_EQ(events[0], provider + " shown");
    EXPECT_EQ(events[1], provider + " " + c.endEvent);
    EXPECT_EQ(events[2], provider + " requested");
    const auto ended = runs.replay.ofType("ad");
    int endedAt = -1;
    for (const auto& e : ended)
        if (e["event"] == c.endEvent)
            endedAt = frameOf(e);
    EXPECT_GT(frameOf(runs.replay.ofType("match_start").back()), endedAt);
}

INSTANTIATE_TEST_SUITE_P(
    Ends, AdsFlowEnds,
    ::testing::Values(
        EndCase{"primary interstitial watched", "ads AdsPrimaryInterstitial ready\n", "ads finish",
                "closed"},
        EndCase{"primary reward skipped", "ads AdsPrimaryReward ready\n", "ads skip", "closed"},
        EndCase{"video finished",
                "ads AdsVideoNetworkInterstitial ready\nads AdsVideoNetworkReward ready\n",
                "ads finish", "finished"},
        EndCase{"video skipped",
                "ads AdsVideoNetworkInterstitial ready\nads AdsVideoNetworkReward ready\n",
                "ads skip", "skipped"},
        EndCase{"video failed",
                "ads AdsVideoNetworkInterstitial ready\nads AdsVideoNetworkReward ready\n",
                "ads fail", "failed"}),
    [](const auto& info) { return testing_support::caseName(info.param.name); });

struct IntervalCase {
    const char* name;
    double shortOfTheResult;  // the interval, in seconds less than the first result's real time
    const char* wallClock;    // a `clock` line first, or nothing
    bool offered;
};

void PrintTo(const IntervalCase& c, std::ostream* os) {
    *os << c.name;
}

class AdsFlowInterval : public ::testing::TestWithParam<IntervalCase> {};

// The button is made before the first frame, at real time 0, and real time runs 1/60 s a frame,
// so an interval set to the first result's time is elapsed exactly: that is not enough. The
// wall clock is not the button's: a jump of it brings no offer nearer.
TEST_P(AdsFlowInterval, OffersOnlyOnceRealTimeIsPastTheInterval) {
    const std::string rest = "ads AdsPrimaryInterstitial ready\nuntil result_panel\ndump\n";
    const auto probe = runAtTopLevel(remoteLine(1, 1000) + rest, "--seed 1 --autoplay");
    ASSERT_EQ(probe.exitCode, 0) << probe.errors;
    const double shownAt = probe.ofType("result_panel").at(0)["t"].get<double>();

    const auto run = runAtTopLevel(std::string(GetParam().wallClock) +
                                       remoteLine(1, shownAt - GetParam().shortOfTheResult) + rest,
                                   "--seed 1 --autoplay");
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    ASSERT_EQ(run.ofType("result_panel").at(0)["t"], shownAt);
    EXPECT_EQ(run.ofType("state").at(0)["UseAds"], GetParam().offered);
}

INSTANTIATE_TEST_SUITE_P(Intervals, AdsFlowInterval,
                         ::testing::Values(IntervalCase{"a frame short", 1.0 / 60, "", true},
                                           IntervalCase{"half a frame short", 1.0 / 120, "", true},
                                           IntervalCase{"exactly elapsed", 0.0, "", false},
                                           IntervalCase{"a second to go after the wall clock "
                                                        "jumps an hour",
                                                        -1.0, "clock +3600\n", false}),
                         [](const auto& info) {
                             return testing_support::caseName(info.param.name);
                         });

// A result that finds no provider ready resets neither the count nor the timer: once one is
// ready, the next result offers it, sooner than another interval.
TEST(AdsFlowScenarioTest, NoProviderReadyKeepsTheCountForTheNextResult) {
    const auto probe = runAtTopLevel(remoteLine(3, 60) + repeated("until result_panel\ndump\n", 6),
                                     "--seed 1 --autoplay");
    ASSERT_EQ(probe.exitCode, 0) << probe.errors;
    const auto probeStates = probe.ofType("state");
    int tried = 0;
    while (tried < static_cast<int>(probeStates.size()) &&
           probeStates[tried]["t"].get<double>() <= 60.0)
        ++tried;
    ASSERT_GE(tried, 3);
    ASSERT_LT(tried + 1, static_cast<int>(probeStates.size()));
    for (const auto& state : probeStates)
        EXPECT_EQ(state["UseAds"], false);
    // The first result past the interval asks every provider, and each that is not ready asks
    // for its next advert.
    const int triedAt = frameOf(probe.ofType("result_panel")[tried]);
    std::vector<std::string> asked;
    for (const auto& e : probe.ofType("ad"))
        if (frameOf(e) == triedAt)
            asked.push_back(e["provider"].get<std::string>() + " " + e["event"].get<std::string>());
    std::sort(asked.begin(), asked.end());
    EXPECT_EQ(asked,
              (std::vector<std::string>{
                  "AdsPrimaryInterstitial requested", "AdsPrimaryReward requested",
                  "AdsVideoNetworkInterstitial requested", "AdsVideoNetworkReward requested"}));

    const auto run =
        runAtTopLevel(remoteLine(3, 60) + repeated("until result_panel\ndump\n", tried + 1) +
                          "ads AdsPrimaryInterstitial ready\nuntil result_panel\ndump\n",
                      "--seed 1 --autoplay");
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    const auto states = run.ofType("state");
    ASSERT_EQ(states.size(), static_cast<std::size_t>(tried + 2));
    EXPECT_EQ(states[tried]["UseAds"], false) << "nothing was ready";
    EXPECT_EQ(states[tried + 1]["UseAds"], true);
    EXPECT_LT(states[tried + 1]["t"].get<double>() - states[tried]["t"].get<double>(), 60.0);
}

// The video network answers for its default placement, so the rewarded placement's provider can
// be offered while its own placement has nothing: the press then fails that show, which ends the
// result and starts the next match as any failed advert does. (With seed 4 the draw puts the
// rewarded provider first.)
TEST(AdsFlowScenarioTest, AVideoProviderReadyOnlyOnTheDefaultPlacementFailsAndTheNextMatchStarts) {
    const auto runs =
        replayThenRun(remoteLine(1, 0) + "ads AdsVideoNetworkInterstitial ready\n", 1, 1,
                      "until result_panel\nframes 60\ndump\nclick TryAgainButton\nframes 600\n"
                      "dump\n",
                      4);
    ASSERT_EQ(runs.replay.exitCode, 0) << runs.replay.errors;
    const auto states = runs.replay.ofType("state");
    ASSERT_EQ(states.size(), 2u);
    EXPECT_EQ(states[0]["UseAds"], true);
    const auto events = adEventsFrom(runs.replay, frameOf(states[0]));
    ASSERT_GE(events.size(), 2u);
    EXPECT_EQ(events[0], "AdsVideoNetworkReward failed");
    EXPECT_EQ(events[1], "AdsVideoNetworkReward requested");
    EXPECT_EQ(states[1]["IsShowResult"], false);
    EXPECT_EQ(states[1]["IsGame"], true);
    EXPECT_EQ(runs.replay.ofType("match_start").size(), 2u);
}

}  // namespace
