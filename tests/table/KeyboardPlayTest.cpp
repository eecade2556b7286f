// Keyboard play: digits choose a stage, arrows swipe it to the lead drawn on that side, Space
// touches a shown Brisko panel.
#include "engine/ui/KeyboardFocus.h"
#include "engine/ui/Widgets.h"
#include "support/TableFixture.h"
#include "table/KeyboardPlay.h"

using namespace brisko;

namespace {

// Lays out a few cards by hand, sends key presses through the input driver and checks where the
// cards went. A card fits a lead whose top is one number away, and numbers count from 0, so 4 is a
// 5. The tests cover the choice of stage and side, the Brisko panel, and a dialog that takes the
// keys first.
class KeyboardPlayTest : public testing_support::LaidOutTableFixture {
  protected:
    // Both events are injected before the step, so a single frame receives the whole press.
    void press(engine::Key key) {
        input.key(key, true);
        input.key(key, false);
        frames(1);
    }
};

TEST_F(KeyboardPlayTest, ADigitChoosesAStageAndAnArrowSwipesItTowardsTheLeadOnThatSide) {
    put(4, 1, playerStage(0));
    put(6, 1, playerStage(2));
    // Still in hand when both stages have been emptied, so the player does not run out of cards
    // and end the match.
    put(10, 1, *gm().PlayerHand);
    put(10, 0, opponentStage(0));
    Card& left = takeCard(cards, 5, 0);   // the player's lead is drawn on the left
    Card& right = takeCard(cards, 7, 2);  // the opponent's on the right
    stack(cards, *gm().PlayerLead);
    left.MoveTo(*gm().PlayerLead);
    right.MoveTo(*gm().OpponentLead);
    // The arrows go by where the leads are drawn, so the rest of the test depends on this layout.
    ASSERT_LT(gm().PlayerLead->sceneObject().transform.localPosition.x,
              gm().OpponentLead->sceneObject().transform.localPosition.x);

    press(engine::Key::Digit3);
    EXPECT_TRUE(playerStage(2).sceneObject().findChild("Selection")->isActiveSelf());
    press(engine::Key::Right);
    EXPECT_FALSE(playerStage(2).HasCard()) << "a 7 onto the 8 on the right";
    EXPECT_EQ(gm().OpponentLead->GetLastNumber(), 6);

    press(engine::Key::Digit1);
    EXPECT_FALSE(playerStage(2).sceneObject().findChild("Selection")->isActiveSelf());
    // 4 against a top of 6 is two away, so it is refused; against the 5 on the left it is one
    // away.
    press(engine::Key::Right);
    EXPECT_TRUE(playerStage(0).HasCard()) << "the 5 does not fit the 7 on the right: it shakes";
    press(engine::Key::Left);
    EXPECT_FALSE(playerStage(0).HasCard()) << "the 5 onto the 6 on the left";
}

// Each refused arrow shakes the card again before the last shake is over; it must still come to
// rest on its stage, not where an earlier shake had taken it.
TEST_F(KeyboardPlayTest, QuickRefusedArrowsLeaveTheCardExactlyOnItsStage) {
    put(8, 1, playerStage(0));
    put(11, 1, playerStage(2));
    put(10, 1, *gm().PlayerHand);
    put(10, 0, opponentStage(0));
    leads(4, 1);  // a 5 and a 2: the 9 fits neither
    frames(70);
    Card* nine = const_cast<Card*>(playerStage(0).snapshot().front());
    const engine::Vec3 place = playerStage(0).sceneObject().transform.localPosition;
    ASSERT_EQ(nine->sceneObject().transform.localPosition, place);
    press(engine::Key::Digit1);
    for (engine::Key arrow : {engine::Key::Left, engine::Key::Right, engine::Key::Left}) {
        press(arrow);
        frames(2);  // 50 ms between the presses
    }
    frames(60);
    EXPECT_TRUE(playerStage(0).HasCard());
    EXPECT_EQ(nine->sceneObject().transform.localPosition, place);
}

// The gold marker is play's: hidden from the match's end through the result, the collection and
// the deal, where it would be drawn over the flying cards, and back when the next match starts.
TEST_F(KeyboardPlayTest, TheStageMarkerIsHiddenBetweenMatchesAndBackWithPlay) {
    put(3, 1, playerStage(0));
    put(9, 0, opponentStage(0));
    put(9, 2, opponentStage(1));
    leads(4, 0);
    frames(1);
    const engine::SceneObject& marker = *playerStage(0).sceneObject().findChild("Selection");
    press(engine::Key::Digit1);
    EXPECT_TRUE(marker.isActiveSelf());
    press(engine::Key::Left);  // the last card: a win
    ASSERT_FALSE(gm().IsGame);
    frames(1);
    EXPECT_FALSE(marker.isActiveSelf()) << "the match has ended";
    ASSERT_TRUE(stepUntil([&] { return gm().IsShowResult(); }, 10));
    EXPECT_FALSE(marker.isActiveSelf()) << "over the result";
    input.key(engine::Key::Back, true);
    input.key(engine::Key::Back, false);
    ASSERT_TRUE(stepUntil([&] {
        EXPECT_FALSE(marker.isActiveSelf()) << "through the collection and the deal";
        return gm().IsGame;
    }));
    frames(1);
    EXPECT_TRUE(marker.isActiveSelf()) << "play has resumed";
}

TEST_F(KeyboardPlayTest, SpaceTouchesTheShownBriskoPanel) {
    put(0, 1, playerStage(0));
    put(0, 0, opponentStage(0));
    // A different number from the first stage's 0, so the opponent lead's new top tells which
    // stage was played.
    put(1, 3, opponentStage(1));
    Card& p = takeCard(cards, 5, 0);
    Card& o = takeCard(cards, 5, 2);
    stack(cards, *gm().PlayerLead);
    p.MoveTo(*gm().PlayerLead);
    o.MoveTo(*gm().OpponentLead);
    // With 5 on both leads, neither 0 nor 1 fits, so the table is stuck and the panels come up.
    frames(2);
    ASSERT_TRUE(playerStage(0).isBriskoPanelShown());
    press(engine::Key::Space);
    EXPECT_EQ(gm().PlayerLead->GetLastNumber(), 0);
    EXPECT_EQ(gm().OpponentLead->GetLastNumber(), 0)
        << "the opponent's first stage that holds a card";
}

TEST_F(KeyboardPlayTest, WhileAPanelIsOpenTheTableTakesNoKeyAndAfterwardsAsBefore) {
    put(4, 1, playerStage(0));
    Card& left = takeCard(cards, 5, 0);
    stack(cards, *gm().PlayerLead);
    left.MoveTo(*gm().PlayerLead);
    engine::SceneObject& canvas = *gm().DialogCanvasTransform;
    auto& panel = engine->scene().createObject("Panel", &canvas);
    panel.transform.size = {600, 400};
    panel.addComponent<engine::Image>();
    engine::SceneObject& ok = engine->scene().createObject("Ok", &panel);
    ok.transform.size = {200, 100};
    ok.addComponent<engine::Image>();
    ok.addComponent<engine::Button>();
    frames(1);

    press(engine::Key::Digit2);
    press(engine::Key::Left);
    EXPECT_TRUE(playerStage(0).HasCard()) << "Left moved the panel's focus, not the card";
    EXPECT_FALSE(playerStage(1).sceneObject().findChild("Selection")->isActiveSelf());
    EXPECT_EQ(canvas.findComponent<engine::KeyboardFocus>()->focused(),
              ok.findComponent<engine::Button>());

    panel.setActive(false);  // a panel that is not shown holds no keys
    frames(1);
    // No digit has reached the table, yet the arrow acts on the first stage. Had Digit2 been
    // remembered from behind the panel, the empty second stage would be the chosen one and this
    // card would stay.
    press(engine::Key::Left);
    EXPECT_FALSE(playerStage(0).HasCard()) << "the 5 onto the 6 on the left";
}

}  // namespace
