// The whole flow after a result, through the real match loop: the advert a provider shows
// holds the result on screen, and each way it ends starts the next match with the next advert
// already asked for. (The new-game button that picks the provider is not in the scene yet;
// the test asks the provider as the button will.)
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Trace.h"
#include "services/AdsBase.h"
#include "support/CaseName.h"
#include "support/TableFixture.h"

namespace {

using engine::AdFormat;
using engine::AdResult;
using Fill = engine::HeadlessAdverts::Fill;

struct FlowCase {
    const char* description;
    std::size_t provider;
    AdResult result;
};

void PrintTo(const FlowCase& c, std::ostream* os) {
    *os << c.description;
}

class AdsAfterAResult : public testing_support::TableFixture {
  protected:
    std::vector<std::string> log;

    void SetUp() override {
        TableFixture::SetUp();
        engine::Trace::setSink([this](const engine::Trace::Fields& fields) {
            if (fields["type"] == "ad")
                log.push_back(fields["event"].get<std::string>());
        });
    }
    void TearDown() override {
        engine::Trace::setSink(nullptr);
        TableFixture::TearDown();
    }
};

class AdsBeforeANewGame : public AdsAfterAResult, public ::testing::WithParamInterface<FlowCase> {};

TEST_P(AdsBeforeANewGame, EachEndOfTheAdvertStartsTheNextMatchAndRequestsTheNextAdvert) {
    for (auto [format, placement] :
         {std::pair{AdFormat::Interstitial, ""}, std::pair{AdFormat::RewardedVideo, ""},
          std::pair{AdFormat::Placement, "video"}, std::pair{AdFormat::Placement, "rewardedVideo"}})
        backend.adverts().setFill(format, placement, Fill::Ready);
    startMatch();
    gm().OnFinishGame(brisko::RefereeResult::PlayerIsWin);
    ASSERT_TRUE(stepUntil([&] { return gm().IsShowResult(); }));

    brisko::AdsBase& provider = *table.adProviders()[GetParam().provider];
    ASSERT_TRUE(provider.IsReady());
    log.clear();
    provider.Show();
    // The advert holds the result on screen for as long as it runs.
    frames(600);
    EXPECT_TRUE(gm().IsShowResult());
    EXPECT_FALSE(gm().IsGame);

    ASSERT_TRUE(backend.adverts().endShown(GetParam().result));
    ASSERT_TRUE(stepUntil([&] { return gm().IsGame; }, 1200));
    ASSERT_GE(log.size(), 3u);
    EXPECT_EQ(log[0], "shown");
    EXPECT_EQ(log[2], "requested");
}

// The video network's default placement answers for readiness; its rewarded placement may still
// have nothing to show. The press must then start the next match, not leave the result up.
TEST_F(AdsAfterAResult, ARewardedVideoReadyOnlyOnTheDefaultPlacementStartsTheNextMatch) {
    backend.adverts().setFill(AdFormat::Placement, "video", Fill::Ready);
    startMatch();
    gm().OnFinishGame(brisko::RefereeResult::PlayerIsWin);
    ASSERT_TRUE(stepUntil([&] { return gm().IsShowResult(); }));

    brisko::AdsBase& provider = *table.adProviders()[3];
    ASSERT_TRUE(provider.IsReady());
    log.clear();
    provider.Show();
    EXPECT_TRUE(stepUntil([&] { return gm().IsGame; }, 1200));
    EXPECT_FALSE(backend.adverts().isShowing());
    EXPECT_EQ(log, (std::vector<std::string>{"failed", "requested"}));
}

INSTANTIATE_TEST_SUITE_P(
    Providers, AdsBeforeANewGame,
    ::testing::Values(FlowCase{"primary interstitial closed", 0, AdResult::Finished},
                      FlowCase{"primary reward closed", 1, AdResult::Skipped},
                      FlowCase{"video finished", 2, AdResult::Finished},
                      FlowCase{"video skipped", 2, AdResult::Skipped},
                      FlowCase{"rewarded video failed", 3, AdResult::Failed}),
    [](const auto& info) { return testing_support::caseName(info.param.description); });

}  // namespace
