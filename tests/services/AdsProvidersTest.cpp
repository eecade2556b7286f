// The four ad providers over the headless networks: what each reports at the end of a show and
// that the next advert is asked for after the scene heard it; the interstitial's fresh object;
// the video network's two readiness questions; the one banner.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Trace.h"
#include "services/AdsBanner.h"
#include "services/AdsPrimaryInterstitial.h"
#include "services/AdsPrimaryReward.h"
#include "services/AdsVideoNetworkInterstitial.h"
#include "services/AdsVideoNetworkReward.h"
#include "support/CaseName.h"
#include "support/EngineFixture.h"

namespace {

using engine::AdFormat;
using engine::AdResult;
using Fill = engine::HeadlessAdverts::Fill;

// Ties the way a provider is built to the advert slot it asks for, so that make and fill, given
// the same kind, concern the same advert.
struct ProviderKind {
    const char* name;
    std::function<brisko::AdsBase&(engine::SceneObject&)> add;
    AdFormat format;
    // Left empty for the two primary formats; only AdFormat::Placement adverts are told apart by
    // it.
    const char* placement;
};

void PrintTo(const ProviderKind& c, std::ostream* os) {
    *os << c.name;
}

// T cannot be deduced from the argument, so it is named where the address is taken. Returning the
// base reference gives the instantiations one signature, which lets a single table hold them all.
template <class T>
brisko::AdsBase& add(engine::SceneObject& object) {
    return object.addComponent<T>();
}

const ProviderKind kInterstitial{"AdsPrimaryInterstitial", &add<brisko::AdsPrimaryInterstitial>,
                                 AdFormat::Interstitial, ""};
const ProviderKind kReward{"AdsPrimaryReward", &add<brisko::AdsPrimaryReward>,
                           AdFormat::RewardedVideo, ""};
const ProviderKind kVideo{"AdsVideoNetworkInterstitial", &add<brisko::AdsVideoNetworkInterstitial>,
                          AdFormat::Placement, "video"};
const ProviderKind kRewardedVideo{"AdsVideoNetworkReward", &add<brisko::AdsVideoNetworkReward>,
                                  AdFormat::Placement, "rewardedVideo"};

// One log of the scene's events and the providers' trace, in the order they happen.
class AdsFixture : public testing_support::EngineFixture {
  protected:
    // Shared by the trace sink and the listeners that make attaches, so comparing the whole vector
    // checks the order between a provider's own steps and the scene's events, not just that both
    // happened.
    std::vector<std::string> log;

    void SetUp() override {
        // The banner is reached through static functions and so outlives a fixture; resetting it
        // before and after keeps one test's banner out of the next.
        brisko::AdsBanner::resetForTests();
        engine::Trace::setSink([this](const engine::Trace::Fields& fields) {
            // Other trace types are dropped, so they cannot upset the exact comparisons. The
            // prefix keeps a banner's "loaded" apart from an advert's, as "banner loaded".
            if (fields["type"] == "ad")
                log.push_back(fields["event"].get<std::string>());
            else if (fields["type"] == "banner")
                log.push_back("banner " + fields["event"].get<std::string>());
        });
    }
    void TearDown() override {
        // The sink captures this fixture, so it has to go before the fixture does.
        engine::Trace::setSink(nullptr);
        brisko::AdsBanner::resetForTests();
    }

    // The prefix "scene: " separates the event a listener hears from the provider's trace of the
    // same end: a failed show logs "failed" and then "scene: failed".
    brisko::AdsBase& make(const ProviderKind& kind) {
        auto& provider = kind.add(scene().createObject(kind.name));
        provider.OnFinished.addListener([this] { log.push_back("scene: finished"); });
        provider.OnSkipped.addListener([this] { log.push_back("scene: skipped"); });
        provider.OnFailed.addListener([this] { log.push_back("scene: failed"); });
        return provider;
    }
    void fill(const ProviderKind& kind, Fill value) {
        backend.adverts().setFill(kind.format, kind.placement, value);
    }
};

struct EndCase {
    const char* description;
    // Points at one of the constants above, which live as long as the program.
    const ProviderKind* kind;
    AdResult result;
    std::vector<std::string> expected;  // from the show on
};

void PrintTo(const EndCase& c, std::ostream* os) {
    *os << c.description;
}

class ShowEnds : public AdsFixture, public ::testing::WithParamInterface<EndCase> {};

TEST_P(ShowEnds, TheSceneHearsTheEndBeforeTheNextAdvertIsRequested) {
    const EndCase& c = GetParam();
    fill(*c.kind, Fill::Ready);
    // A video provider's readiness is its network's default placement's.
    fill(kVideo, Fill::Ready);
    brisko::AdsBase& provider = make(*c.kind);
    // Lets the load requested at creation come back; without it the provider would not be ready
    // yet.
    frames(2);
    ASSERT_TRUE(provider.IsReady());
    // Drops the request and load of the first advert, so the expected list starts at the show.
    log.clear();

    provider.Show();
    frames(1);
    ASSERT_TRUE(backend.adverts().isShowing());
    backend.adverts().endShown(c.result);
    frames(1);
    EXPECT_EQ(log, c.expected);
}

// The scene hears "finished" even when the advert was skipped or failed, because these providers
// are told only that it closed. The closing "requested" comes last: the event is raised before the
// next load starts.
const std::vector<std::string> kClosed{"shown", "closed", "scene: finished", "requested"};

INSTANTIATE_TEST_SUITE_P(
    Providers, ShowEnds,
    ::testing::Values(
        // The primary network reports every end as closed.
        EndCase{"interstitial finished", &kInterstitial, AdResult::Finished, kClosed},
        EndCase{"interstitial skipped", &kInterstitial, AdResult::Skipped, kClosed},
        EndCase{"interstitial failed", &kInterstitial, AdResult::Failed, kClosed},
        EndCase{"reward finished", &kReward, AdResult::Finished, kClosed},
        EndCase{"reward failed", &kReward, AdResult::Failed, kClosed},
        EndCase{"video finished",
                &kVideo,
                AdResult::Finished,
                {"shown", "finished", "scene: finished", "requested"}},
        EndCase{"video skipped",
                &kVideo,
                AdResult::Skipped,
                {"shown", "skipped", "scene: skipped", "requested"}},
        EndCase{"video failed",
                &kVideo,
                AdResult::Failed,
                {"shown", "failed", "scene: failed", "requested"}},
        EndCase{"rewarded video finished",
                &kRewardedVideo,
                AdResult::Finished,
                {"shown", "finished", "scene: finished", "requested"}},
        EndCase{"rewarded video skipped",
                &kRewardedVideo,
                AdResult::Skipped,
                {"shown", "skipped", "scene: skipped", "requested"}}),
    [](const auto& info) { return testing_support::caseName(info.param.description); });

class NothingLoaded : public AdsFixture, public ::testing::WithParamInterface<ProviderKind> {};

// No fill is set, so nothing has loaded. No frame runs between Show and the check, which means the
// failure, the scene's event and the new request all happen inside the call.
TEST_P(NothingLoaded, APrimaryShowFailsAndRequestsAgain) {
    brisko::AdsBase& provider = make(GetParam());
    frames(2);
    log.clear();
    provider.Show();
    EXPECT_EQ(log, (std::vector<std::string>{"failed", "scene: failed", "requested"}));
    EXPECT_FALSE(backend.adverts().isShowing());
}

INSTANTIATE_TEST_SUITE_P(Primary, NothingLoaded, ::testing::Values(kInterstitial, kReward),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdsFixture, TheInterstitialAskedWhileLoadingAnswersFalseAndStartsAgainWithANewObject) {
    // The cast holds because kInterstitial builds exactly this type; the base does not offer the
    // Interstitial member.
    auto& provider = static_cast<brisko::AdsPrimaryInterstitial&>(make(kInterstitial));
    frames(2);
    engine::InterstitialAd* first = provider.Interstitial.get();
    log.clear();

    EXPECT_FALSE(provider.IsReady());
    EXPECT_NE(provider.Interstitial.get(), first);
    EXPECT_TRUE(first->isDestroyed());
    EXPECT_FALSE(provider.Interstitial->isDestroyed());
    // Only the new object's load comes back.
    fill(kInterstitial, Fill::Ready);
    frames(2);
    // Two loads were started but one "loaded" arrives: the request logged here was made by IsReady
    // itself, and the replaced object's load stays silent.
    EXPECT_EQ(log, (std::vector<std::string>{"requested", "loaded"}));
    EXPECT_TRUE(provider.IsReady());
}

TEST_F(AdsFixture, AFailedLoadIsNotRetriedUntilTheNextReadinessQuestion) {
    fill(kReward, Fill::Fail);
    brisko::AdsBase& provider = make(kReward);
    // More frames than a load needs, so that a retry made on its own would show up as a second
    // "requested".
    frames(5);
    EXPECT_EQ(log, (std::vector<std::string>{"requested", "failed_to_load"}));
    log.clear();
    fill(kReward, Fill::Ready);
    // The answer is still false although the fill is now Ready: the question merely starts the new
    // load, whose result arrives in the frames that follow.
    EXPECT_FALSE(provider.IsReady());
    frames(2);
    EXPECT_EQ(log, (std::vector<std::string>{"requested", "loaded"}));
}

// The button took the provider at its word: a show its own placement cannot give must still end
// in an event, or the press does nothing.
TEST_F(AdsFixture, TheDefaultPlacementReadyButNotItsOwnFailsTheShowAndRequestsAgain) {
    // Only "video" is filled. IsReady asks about that default placement and says true, while Show
    // needs "rewardedVideo" and cannot have it.
    fill(kVideo, Fill::Ready);
    brisko::AdsBase& provider = make(kRewardedVideo);
    frames(2);
    log.clear();

    EXPECT_TRUE(provider.IsReady());
    provider.Show();
    frames(1);
    EXPECT_FALSE(backend.adverts().isShowing());
    EXPECT_FALSE(backend.adverts().endShown(AdResult::Finished));
    // Extra frames would expose a second failure or a repeated request; the log must hold one of
    // each.
    frames(3);
    EXPECT_EQ(log, (std::vector<std::string>{"failed", "scene: failed", "requested"}));
}

TEST_F(AdsFixture, AVideoProviderNotReadyOnTheDefaultPlacementAsksForNothingOfTheNetwork) {
    // The reverse of the case before: its own placement is filled but the default one is not, so
    // the answer is false. With no frame run after the question, the single "requested" comes from
    // IsReady itself.
    fill(kRewardedVideo, Fill::Ready);
    brisko::AdsBase& provider = make(kRewardedVideo);
    frames(1);
    log.clear();
    EXPECT_FALSE(provider.IsReady());
    EXPECT_EQ(log, (std::vector<std::string>{"requested"}));
}

TEST_F(AdsFixture, ASecondBannerComponentMakesNoSecondBanner) {
    backend.adverts().setFill(AdFormat::Banner, "", Fill::Ready);
    scene().createObject("Banner").addComponent<brisko::AdsBanner>();
    frames(2);
    engine::BannerView* first = brisko::AdsBanner::bannerView();
    scene().createObject("Banner 2").addComponent<brisko::AdsBanner>();
    frames(2);
    EXPECT_EQ(brisko::AdsBanner::bannerView(), first);
    // The log was never cleared, so it covers both components: the second added neither a request
    // nor a load.
    EXPECT_EQ(log, (std::vector<std::string>{"banner requested", "banner loaded"}));
}

}  // namespace
