// The rules of play on the laid-out table: which card goes where, refills, directions, labels.
#include <cmath>

#include "engine/ui/Widgets.h"
#include "support/TableFixture.h"
#include "table/Angle.h"
#include "table/Dealer.h"

using namespace brisko;

namespace {

// Checks the rules through the table's own objects: cards come from the loose `cards`, go to a
// stage, lead, hand or dealer, and the owner is then asked what it allows or the card how it
// looks. The cases share `put`, which picks by number alone and throws once no such card is loose;
// `restock` refills that supply between rounds. The last case needs no table and checks the angle
// helper.
class LaidOutRulesTest : public testing_support::LaidOutTableFixture {
  protected:
    // Takes the table's cards back into the test's hand.
    void restock() {
        // `put` searches only `cards`, so a round's cards must come back here before they can be
        // dealt again.
        auto more = gatherAll();
        cards.insert(cards.end(), more.begin(), more.end());
    }
    // Puts the card of `number` (any suit left) on `owner`.
    Card& put(int number, CardsOwner& owner) {
        for (int suit = 0; suit < Dealer::SuitCount; ++suit) {
            for (auto* card : cards) {
                if (card->Number == number && card->Suit == suit) {
                    // Returning straight after this ends both loops, so neither goes on over a
                    // vector that the take may have changed.
                    Card& found = takeCard(cards, number, suit);
                    found.MoveTo(owner);
                    return found;
                }
            }
        }
        throw std::logic_error("no card of that number left");
    }
};

TEST_F(LaidOutRulesTest, ACardFitsALeadOneNumberAwayWithKingAndAceAsNeighbours) {
    struct Case {
        int stage, lead;
        bool fits;
    };
    // Numbers run from 0 for the ace to 12 for the king; 0 onto 11 and 12 onto 1 are two steps
    // apart round the ring, so they don't fit.
    const Case cases[] = {
        {0, 12, true}, {12, 0, true}, {1, 0, true},  {0, 1, true},   {11, 12, true}, {5, 6, true},
        {6, 5, true},  {5, 5, false}, {5, 7, false}, {0, 11, false}, {12, 1, false}, {3, 9, false},
    };
    for (const auto& c : cases) {
        restock();
        Card& mine = put(c.stage, playerStage(0));
        put(c.lead, *gm().PlayerLead);
        EXPECT_EQ(playerStage(0).CanMoveToLead(*gm().PlayerLead), c.fits)
            << "stage " << c.stage << " onto lead " << c.lead;
        // Asking must not move the card: it is still on top of the stage.
        EXPECT_EQ(playerStage(0).GetLastNumber(), mine.Number);
    }
}

TEST_F(LaidOutRulesTest, EmptyPilesNeverFitAndEitherLeadMayAcceptTheCard) {
    EXPECT_FALSE(playerStage(0).CanMoveToLead(*gm().PlayerLead)) << "empty stage and lead";
    put(4, playerStage(0));
    EXPECT_FALSE(playerStage(0).CanMoveToLead(*gm().PlayerLead)) << "empty lead";
    put(9, *gm().PlayerLead);
    put(3, *gm().OpponentLead);
    // 4 is five away from 9 but one away from 3, so the call without a lead is true through the
    // opponent's alone.
    EXPECT_FALSE(playerStage(0).CanMoveToLead(*gm().PlayerLead));
    EXPECT_TRUE(playerStage(0).CanMoveToLead()) << "only the opponent's lead takes a 5 on a 4";
}

TEST_F(LaidOutRulesTest, AHandCanRefillOnlyWithACardAndAnEmptyStage) {
    EXPECT_FALSE(gm().PlayerHand->CanMoveToStage()) << "an empty hand, all stages empty";
    put(0, *gm().PlayerHand);
    EXPECT_TRUE(gm().PlayerHand->CanMoveToStage());
    // The hand keeps its card, so the full stages alone turn the answer to false.
    for (int i = 0; i < 4; ++i)
        put(i + 1, playerStage(i));
    EXPECT_FALSE(gm().PlayerHand->CanMoveToStage()) << "every stage holds a card";
}

TEST_F(LaidOutRulesTest, ACardShowsItsBackOnlyInAHandAndItsRankOnTheFace) {
    Card& inHand = put(9, *gm().PlayerHand);
    EXPECT_TRUE(inHand.isBack());
    EXPECT_FALSE(inHand.sceneObject().findChild("Text")->isActiveSelf());
    for (CardsOwner* owner : {static_cast<CardsOwner*>(&playerStage(1)),
                              static_cast<CardsOwner*>(gm().PlayerLead.get()),
                              static_cast<CardsOwner*>(gm().Dealer.get())}) {
        Card& card = put(9, *owner);
        EXPECT_FALSE(card.isBack());
        EXPECT_TRUE(card.sceneObject().findChild("Text")->isActiveSelf());
        EXPECT_EQ(card.sceneObject().findChild("Text")->findComponent<engine::TextLabel>()->text(),
                  "10");
    }
}

TEST_F(LaidOutRulesTest, RankLabelsReadAceToKing) {
    const char* expected[] = {"A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"};
    for (auto* card : cards) {
        auto* label = card->sceneObject().findChild("Text")->findComponent<engine::TextLabel>();
        EXPECT_EQ(label->text(), expected[card->Number]);
    }
}

TEST_F(LaidOutRulesTest, AMovedCardBelongsToItsTargetAtOnceWhileItGlidesForOneSecond) {
    Card& card = put(7, playerStage(2));
    const engine::Vec3 target = gm().PlayerLead->sceneObject().transform.localPosition;
    put(8, *gm().PlayerLead);
    const int before = gm().PlayerLead->Count();
    // No frame has run since `put` sent the card to the stage, so this second move has to win over
    // the first.
    playerStage(2).Dequeue()->MoveTo(*gm().PlayerLead);
    EXPECT_EQ(gm().PlayerLead->Count(), before + 1);
    EXPECT_EQ(gm().PlayerLead->GetLastNumber(), 7);
    // One second is 60 frames: after 59 the card is short of the lead, and the 60th lands it
    // exactly there.
    frames(59);
    EXPECT_NE(card.sceneObject().transform.localPosition, target) << "still gliding";
    frames(1);
    EXPECT_EQ(card.sceneObject().transform.localPosition, target);
    EXPECT_EQ(&card.sceneObject(), card.sceneObject().parent()->children().back())
        << "the moved card is drawn above the others";
}

TEST(AngleTest, DirectionsAreInDegreesFromRightCounterClockwise) {
    EXPECT_EQ(Angle::RADIAN, 57.295776f);
    EXPECT_FLOAT_EQ(Angle::CalculateAngle({0, 0}, {1, 0}), 0.0f);
    EXPECT_FLOAT_EQ(Angle::CalculateAngle({0, 0}, {0, 5}), 90.0f);
    EXPECT_FLOAT_EQ(Angle::CalculateAngle({0, 0}, {0, -5}), -90.0f);
    // Straight left may come out as 180 or -180, the same direction, so the sign is dropped.
    EXPECT_FLOAT_EQ(std::fabs(Angle::CalculateAngle({0, 0}, {-3, 0})), 180.0f);
    EXPECT_EQ(Angle::CalculateAngle({2, 2}, {2, 2}), 0.0f);
}

}  // namespace
