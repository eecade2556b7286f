// The hint timer on the real table: hints over the stages that can play once nobody has moved
// for more than five seconds of a match, and none while the Brisko panels are up.
#include <gtest/gtest.h>

#include "character/HintManager.h"
#include "support/TableFixture.h"
#include "table/HintPanel.h"

using namespace brisko;

namespace {

class HintsTest : public testing_support::LaidOutTableFixture {
  protected:
    bool hintShownOver(int stage) {
        return table.hintManager()
            .HintPanels[static_cast<std::size_t>(stage)]
            ->sceneObject()
            .isActiveSelf();
    }
    // Frames of the headless clock whose count, added up in single precision as the timer
    // adds it, first passes the five seconds: 300 frames make 5.00001 s.
    static int framesPastFiveSeconds() {
        float counted = 0.0f;
        int frames = 0;
        while (counted <= 5.0f) {
            counted += 1.0f / 60.0f;
            ++frames;
        }
        return frames;
    }
};

TEST_F(HintsTest, HintsShowOverTheStagesThatCanPlayAfterMoreThanFiveSecondsAndGoAtTheNextMove) {
    put(4, 1, playerStage(0));  // takes the 5
    put(1, 1, playerStage(1));  // fits neither lead
    put(0, 0, opponentStage(0));
    leads(5, 9);
    gm().ResetHint();
    frames(framesPastFiveSeconds() - 1);
    EXPECT_FALSE(gm().IsShowHints());
    EXPECT_FALSE(hintShownOver(0));
    frames(1);
    EXPECT_TRUE(gm().IsShowHints());
    EXPECT_TRUE(hintShownOver(0));
    for (int stage : {1, 2, 3})
        EXPECT_FALSE(hintShownOver(stage)) << "stage " << stage << " cannot play";

    input.swipeTowards(playerStage(0).sceneObject(), gm().PlayerLead->sceneObject());
    frames(1);
    ASSERT_FALSE(playerStage(0).HasCard());
    EXPECT_FALSE(gm().IsShowHints());
    EXPECT_FALSE(hintShownOver(0));
    frames(framesPastFiveSeconds() - 1);
    EXPECT_FALSE(gm().IsShowHints()) << "the count started again at the move";
}

TEST_F(HintsTest, AnOpponentMoveRestartsTheCount) {
    put(6, 1, playerStage(0));    // takes the 5
    put(8, 0, opponentStage(0));  // takes the 9 after her latency of 3 s
    put(0, 2, opponentStage(1));
    leads(5, 9);
    gm().ResetHint();
    ASSERT_TRUE(stepUntil([&] { return !opponentStage(0).HasCard(); }, 400));
    // Her move reset the count before the timer's step of that frame, which counted it.
    frames(framesPastFiveSeconds() - 2);
    EXPECT_FALSE(gm().IsShowHints());
    frames(1);
    EXPECT_TRUE(gm().IsShowHints()) << "five seconds after her move";
    EXPECT_TRUE(hintShownOver(0));
}

TEST_F(HintsTest, NoHintsWhileTheBriskoPanelsAreShown) {
    put(0, 1, playerStage(0));
    put(0, 0, opponentStage(0));
    leads(5, 5);
    frames(2);
    ASSERT_TRUE(gm().IsShowBriskoPanels());
    frames(60 * 10);
    EXPECT_FALSE(gm().IsShowHints());
    EXPECT_FALSE(hintShownOver(0));
}

}  // namespace
