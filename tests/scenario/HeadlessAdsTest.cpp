// The headless game's advert lines and trace: every provider loads only once a line says so,
// the banner is asked for once, bad lines are refused, and an end with no advert on show does
// nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/HeadlessRun.h"

namespace {

using testing_support::runHeadless;
using testing_support::TempDir;

// Gathers one provider's "ad" events in trace order, so that comparing the whole list catches an
// extra, missing or reordered event too. The banner has its own event type and is read separately
// below.
std::vector<std::string> adEvents(const testing_support::HeadlessResult& run,
                                  const std::string& provider) {
    std::vector<std::string> events;
    for (const auto& e : run.ofType("ad"))
        if (e["provider"] == provider)
            events.push_back(e["event"]);
    return events;
}

TEST(HeadlessAdsTest, NothingLoadsUntilALineSaysSoAndThenOnlyThatProvider) {
    TempDir data;
    // The last `ads finish` comes while no advert is on show. It must leave no event: the lists
    // expected below end at "requested" or "loaded".
    const auto run = runHeadless(data.path(),
                                 "frames 30\n"
                                 "ads AdsPrimaryReward ready\n"
                                 "ads AdsBanner fail\n"
                                 "frames 2\n"
                                 "ads finish\n"
                                 "frames 2\n");
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_EQ(adEvents(run, "AdsPrimaryInterstitial"), std::vector<std::string>{"requested"});
    EXPECT_EQ(adEvents(run, "AdsPrimaryReward"), (std::vector<std::string>{"requested", "loaded"}));
    // These two providers are named by no line, so their request stays open to the end of the run.
    EXPECT_EQ(adEvents(run, "AdsVideoNetworkInterstitial"), std::vector<std::string>{"requested"});
    EXPECT_EQ(adEvents(run, "AdsVideoNetworkReward"), std::vector<std::string>{"requested"});
    std::vector<std::string> banner;
    for (const auto& e : run.ofType("banner"))
        banner.push_back(e["event"]);
    EXPECT_EQ(banner, (std::vector<std::string>{"requested", "failed_to_load"}));
}

TEST(HeadlessAdsTest, BadAdsLinesAreRefusedNamingTheLine) {
    TempDir data;
    // Each entry breaks the line's form in its own way: words missing, one word too many, a name
    // or an event that is not taken.
    for (const char* line : {"ads", "ads AdsPrimaryReward", "ads AdsPrimaryReward ready now",
                             "ads AdsButton ready", "ads AdsPrimaryReward shown", "ads close"}) {
        const auto run = runHeadless(data.path(), std::string("frames 1\n") + line + "\n");
        EXPECT_EQ(run.exitCode, 2) << line;
        EXPECT_NE(run.errors.find("script line 2: \"ads\" takes"), std::string::npos)
            << line << ": " << run.errors;
    }
}

}  // namespace
