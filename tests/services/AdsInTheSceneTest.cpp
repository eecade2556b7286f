// The providers as the scene builds them: every end of a show ends the result display, so the
// next match comes; the scene's launch starts the services before the providers' first
// requests.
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

struct WiringCase {
    const char* description;
    std::size_t provider;  // in the order of TableScene::adProviders
    AdResult result;
};

void PrintTo(const WiringCase& c, std::ostream* os) {
    *os << c.description;
}

class AdsInTheScene : public testing_support::TableFixture,
                      public ::testing::WithParamInterface<WiringCase> {};

TEST_P(AdsInTheScene, EveryEndOfAShowEndsTheResultDisplay) {
    for (auto [format, placement] :
         {std::pair{AdFormat::Interstitial, ""}, std::pair{AdFormat::RewardedVideo, ""},
          std::pair{AdFormat::Placement, "video"}, std::pair{AdFormat::Placement, "rewardedVideo"}})
        backend.adverts().setFill(format, placement, Fill::Ready);
    start();
    frames(2);
    ASSERT_EQ(table.adProviders().size(), 4u);
    brisko::AdsBase& provider = *table.adProviders()[GetParam().provider];
    ASSERT_TRUE(provider.IsReady());
    gm().SetIsShowResult(true);

    provider.Show();
    frames(1);
    EXPECT_TRUE(gm().IsShowResult());
    ASSERT_TRUE(backend.adverts().endShown(GetParam().result));
    frames(1);
    EXPECT_FALSE(gm().IsShowResult());
}

INSTANTIATE_TEST_SUITE_P(
    Providers, AdsInTheScene,
    ::testing::Values(WiringCase{"primary interstitial closed", 0, AdResult::Finished},
                      WiringCase{"primary reward closed", 1, AdResult::Finished},
                      WiringCase{"video finished", 2, AdResult::Finished},
                      WiringCase{"video skipped", 2, AdResult::Skipped},
                      WiringCase{"video failed", 2, AdResult::Failed},
                      WiringCase{"rewarded video finished", 3, AdResult::Finished},
                      WiringCase{"rewarded video skipped", 3, AdResult::Skipped},
                      WiringCase{"rewarded video failed", 3, AdResult::Failed}),
    [](const auto& info) { return testing_support::caseName(info.param.description); });

class AdsInTheSceneFailing : public testing_support::TableFixture {};

// With nothing loaded a primary provider's show fails at once, and the game still goes on.
TEST_F(AdsInTheSceneFailing, APrimaryShowWithNothingLoadedEndsTheResultDisplay) {
    start();
    frames(2);
    gm().SetIsShowResult(true);
    table.adProviders()[0]->Show();
    EXPECT_FALSE(gm().IsShowResult());
}

}  // namespace
