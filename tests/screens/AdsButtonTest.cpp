// The new-game button's advert decision: the remote limits on real time and on the count of
// result panels, the draw over the providers, the caption and what a press does.
#include "screens/AdsButton.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/remote/RemoteConfig.h"
#include "engine/ui/Widgets.h"
#include "scene/ProcessReset.h"
#include "services/RemoteSettingsValue.h"
#include "support/CaseName.h"
#include "support/EngineFixture.h"
#include "support/TempDir.h"

using brisko::AdsButton;

namespace {

// A provider that says whether it is ready, and notes each question and each show.
class FakeProvider : public brisko::AdsBase {
  public:
    FakeProvider(std::string name, std::vector<std::string>& asked)
        : name_(std::move(name)), asked_(asked) {}
    bool ready = false;
    int shows = 0;

    void Show() override { ++shows; }
    bool IsReady() override {
        asked_.push_back(name_);
        return ready;
    }
    const std::string& name() const { return name_; }

  protected:
    void Init() override {}
    void Request() override {}

  private:
    std::string name_;
    std::vector<std::string>& asked_;
};

class AdsButtonTest : public testing_support::EngineFixture {
  protected:
    testing_support::TempDir data;
    std::vector<std::string> asked;
    AdsButton* button = nullptr;
    engine::TextLabel* caption = nullptr;
    std::vector<FakeProvider*> providers;
    int newGames = 0;

    void SetUp() override {
        brisko::resetProcessForTests(data.path(), 1);
        scene().createObject("Managers").addComponent<brisko::RemoteSettingsValue>();
        auto& object = scene().createObject("TryAgainButton");
        button = &object.addComponent<AdsButton>();
        caption = &scene().createObject("TryAgainText", &object).addComponent<engine::TextLabel>();
        caption->setText(AdsButton::kNewGameCaption);
        button->Text = caption;
        button->OnClicked.addListener([this] { ++newGames; });
        for (const char* name : {"A", "B", "C"}) {
            auto& provider = scene().createObject(name).addComponent<FakeProvider>(name, asked);
            providers.push_back(&provider);
            button->Ads.push_back(&provider);
        }
        engine.launch();
        frames(1);
    }
    void TearDown() override { brisko::resetProcessForTests({}, 1); }

    static void remote(int frequency, float interval) {
        engine::RemoteConfig::deliver(
            {{"ADS_DISPLAY_FREQUENCY", frequency}, {"ADS_INTERVAL_SECONDS", interval}});
    }
    void allReady(bool ready) {
        for (FakeProvider* p : providers)
            p->ready = ready;
    }
    // The result panel starts to show at `seconds` of real time since the start.
    bool offeredAt(double seconds) {
        while (engine::Time::realTime() < seconds - 1e-9)
            engine.step();
        EXPECT_DOUBLE_EQ(engine::Time::realTime(), seconds);
        button->OnShow();
        EXPECT_EQ(caption->text(),
                  button->UseAds() ? AdsButton::kWatchAdsCaption : AdsButton::kNewGameCaption);
        return button->UseAds();
    }
    std::vector<std::string> order() const {
        std::vector<std::string> names;
        for (const auto& ad : button->Ads)
            names.push_back(static_cast<const FakeProvider*>(ad.get())->name());
        return names;
    }
};

// One result panel after another, each at a time and with the answer it must give.
struct Showing {
    double seconds;
    bool offered;
};

struct DecisionCase {
    const char* name;
    int frequency;
    float interval;
    std::vector<Showing> showings;
};

void PrintTo(const DecisionCase& c, std::ostream* os) {
    *os << c.name;
}

class AdsDecisionTest : public AdsButtonTest, public ::testing::WithParamInterface<DecisionCase> {};

TEST_P(AdsDecisionTest, OffersOnlyPastTheIntervalAndTheCountThenStartsBothAgain) {
    const DecisionCase& c = GetParam();
    remote(c.frequency, c.interval);
    allReady(true);
    for (const Showing& showing : c.showings)
        EXPECT_EQ(offeredAt(showing.seconds), showing.offered) << "at " << showing.seconds << " s";
}

INSTANTIATE_TEST_SUITE_P(
    RemoteLimits, AdsDecisionTest,
    ::testing::Values(
        // Three panels in the first minute offer nothing; the interval counts from the start,
        // exactly 60 s is not enough; each offer starts the count and the interval again
        // (from 122 s the interval is past at once, the count only at the third panel).
        DecisionCase{"ThreePanelsAndMoreThanAMinute",
                     3,
                     60.0f,
                     {{10, false},
                      {20, false},
                      {30, false},
                      {60, false},
                      {61, true},
                      {62, false},
                      {121, false},
                      {122, true},
                      {190, false},
                      {191, false},
                      {192, true}}},
        DecisionCase{"EveryPanelOnceTheIntervalIsPast", 1, 1.0f, {{1, false}, {1.5, true}}},
        DecisionCase{
            "AnOfferThatWasNotTakenStillCounts", 1, 0.5f, {{1, true}, {1.25, false}, {1.75, true}}},
        DecisionCase{"TheBuiltInDefaultsNeverOffer",
                     brisko::RemoteSettingsValue::DefaultAdsDisplayFrequency,
                     brisko::RemoteSettingsValue::DefaultAdsIntervalSeconds,
                     {{1, false}, {600, false}}}),
    [](const auto& info) { return testing_support::caseName(info.param.name); });

// Nobody ready: the count goes on growing and the time keeps running, so the first panel with a
// provider ready offers at once, without waiting for another interval or another count.
TEST_F(AdsButtonTest, WithNoProviderReadyTheNextPanelTriesAgainAtOnce) {
    remote(3, 10.0f);
    for (double at : {11.0, 12.0, 13.0, 14.0}) {
        EXPECT_FALSE(offeredAt(at));
    }
    EXPECT_EQ(asked.size(), 2 * providers.size()) << "all asked at the third and fourth panels";
    providers[1]->ready = true;
    EXPECT_TRUE(offeredAt(15.0));
    EXPECT_FALSE(offeredAt(26.0)) << "the offer at 15 s started the count again";
}

// The providers are asked in the list's new order, and the first ready one ends the questions;
// the list itself keeps that order for the next draw.
TEST_F(AdsButtonTest, AsksInTheShuffledOrderUpToTheFirstReadyAndKeepsTheOrder) {
    remote(1, 0.0f);
    for (int draw = 0; draw < 20; ++draw) {
        SCOPED_TRACE("draw " + std::to_string(draw));
        asked.clear();
        allReady(false);
        EXPECT_FALSE(offeredAt(1.0 + draw));
        EXPECT_EQ(asked, order()) << "all asked, in the order the list now holds";

        asked.clear();
        providers[0]->ready = true;
        ASSERT_TRUE(offeredAt(1.5 + draw));
        const auto drawn = order();
        const auto first = std::find(drawn.begin(), drawn.end(), "A");
        EXPECT_EQ(asked, std::vector<std::string>(drawn.begin(), first + 1))
            << "no provider after the ready one is asked";
    }
}

// Each position swaps with any position of the whole list: of the 27 equally likely ways for
// three providers, each order comes 4 or 5 times, which a shuffle over the rest of the list only
// (each order 4.5 times in 27) would not give.
TEST_F(AdsButtonTest, TheShuffleSwapsEachPositionWithAnyOfTheWholeList) {
    remote(1, 0.0f);
    while (engine::Time::realTime() < 1.0)
        engine.step();
    const std::vector<engine::Ref<brisko::AdsBase>> start = button->Ads;
    std::map<std::string, int> counts;
    constexpr int Draws = 27000;
    for (int i = 0; i < Draws; ++i) {
        button->Ads = start;
        button->OnShow();
        std::string key;
        for (const auto& name : order())
            key += name;
        ++counts[key];
    }
    // Start A B C; swaps (0, j0), (1, j1), (2, j2) over all 27 triples.
    const std::map<std::string, int> ways{{"ABC", 4}, {"ACB", 5}, {"BAC", 5},
                                          {"BCA", 5}, {"CAB", 4}, {"CBA", 4}};
    for (const auto& [key, way] : ways) {
        // About 60 either way by chance; a fair shuffle would sit 500 off.
        EXPECT_NEAR(counts[key], Draws / 27 * way, 250) << key;
    }
}

TEST_F(AdsButtonTest, APressShowsTheOfferedAdvertOrElseStartsTheNewGame) {
    remote(1, 0.0f);
    EXPECT_FALSE(offeredAt(1.0));
    button->OnClickButton();
    EXPECT_EQ(newGames, 1) << "no advert: the new game at once";

    providers[2]->ready = true;
    ASSERT_TRUE(offeredAt(2.0));
    button->OnClickButton();
    button->OnClickButton();
    EXPECT_EQ(providers[2]->shows, 2) << "the offer stays until the next panel";
    EXPECT_EQ(newGames, 1) << "the advert's own end leads on to the new game";

    providers[2]->ready = false;
    EXPECT_FALSE(offeredAt(3.0)) << "every panel starts from no advert";
    button->OnClickButton();
    EXPECT_EQ(newGames, 2);
}

TEST_F(AdsButtonTest, AnEmptyProviderListKeepsTheNewGameCaption) {
    remote(1, 0.0f);
    button->Ads.clear();
    EXPECT_FALSE(offeredAt(1.0));
    EXPECT_FALSE(offeredAt(2.0));
    EXPECT_EQ(caption->text(), "New Game");
}

}  // namespace
