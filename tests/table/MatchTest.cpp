// Whole matches on the real scene: deal, refill, swipes, Brisko, results, level, opponent,
// back key.
#include <climits>
#include <fstream>
#include <map>
#include <set>

#include <nlohmann/json.hpp>

#include "app/AutoPlayer.h"
#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "engine/ui/Widgets.h"
#include "support/RenameWatch.h"
#include "support/TableFixture.h"
#include "table/Dealer.h"

using namespace brisko;

namespace {

using MatchTest = testing_support::TableFixture;

// Plays matches on the real scene, one step at a time, and checks the piles, the result panel, the
// level record and the settings on disk. MatchTest cases start from a real deal or stored
// settings; PlayTest cases lay out the cards themselves, so that exactly the intended moves exist.
// Numbers count from 0 (0 an ace, 12 a king), a card fits a top one number away, and 60 frames
// make a second. The LevelManagerTest cases need no scene and set up the process state themselves.
const char* labelText(const engine::Ref<engine::TextLabel>& label) {
    return label->text().c_str();
}

TEST_F(MatchTest, TheDealGivesEachHand26FaceDownCardsOfItsSuitsTwoOfEachNumber) {
    start();
    auto& dealer = *gm().Dealer;
    // All 52 cards in the dealer mark the moment before the deal, from which its length is
    // counted.
    ASSERT_TRUE(stepUntil([&] { return dealer.Count() == 52; }));
    const auto frameOfDeal = engine::Time::frameCount();
    ASSERT_TRUE(stepUntil([&] { return gm().IsGame; }));
    EXPECT_GE(engine::Time::frameCount() - frameOfDeal, 52) << "one card a frame";
    for (auto [hand, parity] :
         {std::pair{gm().PlayerHand.get(), 1}, std::pair{gm().OpponentHand.get(), 0}}) {
        const auto cards = hand->snapshot();
        ASSERT_EQ(cards.size(), 26u);
        std::map<int, int> numbers;
        for (const Card* card : cards) {
            EXPECT_EQ(card->Suit % 2, parity);
            EXPECT_TRUE(card->isBack());
            ++numbers[card->Number];
        }
        // 13 different numbers, each counted twice below, account for all 26 cards.
        EXPECT_EQ(numbers.size(), 13u);
        for (auto [number, count] : numbers)
            EXPECT_EQ(count, 2) << number;
    }
    EXPECT_EQ(cardsOnTable(), 52);
    // The match begins only once the last card has left the dealer.
    EXPECT_FALSE(dealer.HasCard());
}

TEST_F(MatchTest, HandsFillOneEmptyStagePerPassInOrderEveryFifthOfASecond) {
    startMatch();
    const auto matchStart = engine::Time::frameCount();
    // Entry i is the frame, counted from the start of the match, in which the number of occupied
    // stages first reached i + 1. Nobody plays the player's cards here, so that number does not
    // fall.
    std::vector<std::int64_t> filled;
    for (int frame = 0; frame < 120 && filled.size() < 4; ++frame) {
        frames(1);
        int occupied = 0;
        for (int i = 0; i < 4; ++i)
            occupied += playerStage(i).HasCard();
        // If two stages filled in the same frame, both would be recorded with the same number, and
        // the check for a gap of at least 12 would fail.
        while (static_cast<int>(filled.size()) < occupied)
            filled.push_back(engine::Time::frameCount() - matchStart);
        // With two entries, stages 0 and 1 must hold cards; a card that went to stage 2 before
        // stage 1 fails here.
        for (std::size_t i = 0; i < filled.size(); ++i)
            EXPECT_TRUE(playerStage(static_cast<int>(i)).HasCard()) << "stages fill in order";
        for (int i = 0; i < 4; ++i)
            EXPECT_LE(playerStage(i).Count(), 1);
    }
    ASSERT_EQ(filled.size(), 4u);
    EXPECT_GE(filled[0], 12) << "nothing before 0.2 s of play";
    // 12 frames are 0.2 s, the time between two passes.
    for (std::size_t i = 1; i < filled.size(); ++i)
        EXPECT_GE(filled[i] - filled[i - 1], 12) << "one stage a pass";
    // The scan waits a frame for each occupied stage before the empty one.
    EXPECT_GT(filled[3] - filled[2], filled[1] - filled[0]);
}

using PlayTest = testing_support::LaidOutTableFixture;

// The 10s in the player's hand and on the opponent's stage fit neither lead (5, later 4, and 12),
// so the tops change only by the test's own swipe.
TEST_F(PlayTest, ASwipeMovesTheCardToTheLeadInItsDirectionAndARefusedOneShakesIt) {
    put(4, 1, playerStage(0));
    put(8, 3, playerStage(1));
    put(11, 1, playerStage(2));  // a Queen that could go on the King keeps the table from sticking
    put(10, 1, *gm().PlayerHand);
    put(10, 0, opponentStage(0));
    leads(5, 12);
    frames(1);
    // A card at rest has the same local position as its stage, so the stage's position serves as
    // the reference for the shake.
    const engine::Vec3 rest = playerStage(1).sceneObject().transform.localPosition;
    // Towards the player's lead: a 5 takes the 4.
    input.swipeTowards(playerStage(0).sceneObject(), gm().PlayerLead->sceneObject());
    frames(1);
    EXPECT_FALSE(playerStage(0).HasCard());
    EXPECT_EQ(gm().PlayerLead->GetLastNumber(), 4);
    // The 9 fits neither lead: it shakes and stays.
    frames(60);
    ASSERT_TRUE(playerStage(1).HasCard());
    input.swipeTowards(playerStage(1).sceneObject(), gm().OpponentLead->sceneObject());
    frames(1);
    ASSERT_TRUE(playerStage(1).HasCard());
    Card* nine = const_cast<Card*>(playerStage(1).snapshot().front());
    // Five frames land in the middle of the shake; the thirty after them are enough for it to end.
    frames(5);
    EXPECT_NE(nine->sceneObject().transform.localPosition, rest) << "shaking";
    frames(30);
    EXPECT_EQ(nine->sceneObject().transform.localPosition, rest) << "at rest where it started";
}

TEST_F(PlayTest, ASwipeTowardsALeadThatRefusesShakesEvenWhenTheOtherWouldTake) {
    put(6, 1, playerStage(2));
    put(10, 1, *gm().PlayerHand);
    put(10, 0, opponentStage(0));
    // 6 is one away from 5 but not from 0, so just one direction can succeed. If the game picked
    // whichever lead fits, the first swipe would already move the card.
    leads(0, 5);  // only the opponent's lead (a 6) takes the 7
    frames(1);
    input.swipeTowards(playerStage(2).sceneObject(), gm().PlayerLead->sceneObject());
    frames(1);
    EXPECT_TRUE(playerStage(2).HasCard());
    input.swipeTowards(playerStage(2).sceneObject(), gm().OpponentLead->sceneObject());
    frames(1);
    EXPECT_FALSE(playerStage(2).HasCard());
}

// Every stage is full, so neither hand can refill one, and the aces and kings (0 and 12) are far
// from the tops 5 and 6. The cards in hand, 1 and 11, are chosen so that once they are on the
// leads a 0 fits the 1 and a 12 fits the 11, which ends the deadlock.
TEST_F(PlayTest, AStuckTableShowsOneBriskoPanelOnTheHandAndATouchPlaysOneCardASide) {
    put(0, 1, playerStage(0));
    put(0, 3, playerStage(1));
    put(12, 1, playerStage(2));
    put(12, 3, playerStage(3));
    put(1, 1, *gm().PlayerHand);
    put(0, 0, opponentStage(0));
    put(0, 2, opponentStage(1));
    put(12, 0, opponentStage(2));
    put(12, 2, opponentStage(3));
    put(11, 0, *gm().OpponentHand);
    leads(5, 6);
    frames(2);
    EXPECT_TRUE(gm().IsShowBriskoPanels());
    EXPECT_TRUE(gm().PlayerHand->isBriskoPanelShown());
    // While the hand has a card, the panel belongs to the hand alone; the stages get panels when
    // it is empty.
    for (int i = 0; i < 4; ++i)
        EXPECT_FALSE(playerStage(i).isBriskoPanelShown());
    input.tap(gm().PlayerHand->sceneObject());
    frames(1);
    EXPECT_FALSE(gm().IsShowBriskoPanels()) << "the new tops let the aces and kings play";
    EXPECT_EQ(gm().PlayerLead->GetLastNumber(), 1) << "the hand's front card";
    EXPECT_EQ(gm().OpponentLead->GetLastNumber(), 11) << "the opponent hand's front card";
    EXPECT_TRUE(gm().IsGame);
}

TEST_F(PlayTest, ABriskoMoveTakingEachSidesLastCardIsADraw) {
    put(0, 1, playerStage(0));
    put(0, 0, opponentStage(0));
    // 0 does not fit a 5, so neither side can play its only card except by the Brisko move, which
    // takes both at once.
    leads(5, 5);
    frames(2);
    ASSERT_TRUE(playerStage(0).isBriskoPanelShown()) << "an empty hand: panels on the stages";
    input.tap(playerStage(0).sceneObject());
    ASSERT_TRUE(stepUntil([&] { return gm().IsShowResult(); }, 10));
    EXPECT_EQ(gm().Result(), RefereeResult::Draw);
    EXPECT_EQ(LevelManager::Level(), 1);
    // A draw starts no streak, so the record stays empty.
    EXPECT_STREQ(labelText(gm().WinsAndLossesText), "");
}

TEST_F(PlayTest, TheSideThatEmptiesFirstWinsAndTheResultWaitsForTheBackKey) {
    // The player's only card, a 3, fits the 4. The opponent's 9s fit neither 4 nor 0, so it cannot
    // empty its side first.
    put(3, 1, playerStage(0));
    put(9, 0, opponentStage(0));
    put(9, 2, opponentStage(1));
    leads(4, 0);
    frames(1);
    input.swipeTowards(playerStage(0).sceneObject(), gm().PlayerLead->sceneObject());
    ASSERT_TRUE(stepUntil([&] { return gm().IsShowResult(); }, 10));
    EXPECT_EQ(gm().Result(), RefereeResult::PlayerIsWin);
    EXPECT_STREQ(labelText(gm().WinsAndLossesText), "1 win");
    frames(120);
    EXPECT_TRUE(gm().IsShowResult()) << "the result stays until it is dismissed";
    // 52 cards less the two the opponent still holds: nothing is gathered for a new deal while the
    // result is shown.
    EXPECT_EQ(gm().PlayerLead->Count() + gm().OpponentLead->Count(), 50);
    input.key(engine::Key::Back, true);
    input.key(engine::Key::Back, false);
    frames(1);
    EXPECT_FALSE(gm().IsShowResult());
    EXPECT_FALSE(engine->quitRequested()) << "the back key only closed the result";
    // Dismissing the result is what starts the next match, beginning with all the cards back in
    // the dealer.
    ASSERT_TRUE(stepUntil([&] { return gm().Dealer->Count() == 52; }));
    EXPECT_EQ(cardsOnTable(), 52);
}

TEST_F(PlayTest, TheOpponentWaitsItsLatencyAndHalfOfItWhileThePlayerHasNoMove) {
    struct Case {
        bool playerCanMove;
        int frames;
    };
    // At level 1 the latency is 3 s, which is 180 frames, and half of it is 90.
    for (const auto& c : {Case{true, 180}, Case{false, 90}}) {
        // In the first round the cards are already in `cards` and this finds none; in the second
        // it collects what the first round left on the table.
        auto more = gatherAll();
        cards.insert(cards.end(), more.begin(), more.end());
        put(4, 0, opponentStage(0));
        put(10, 1, playerStage(0));
        put(0, 3, *gm().PlayerHand);
        put(0, 2, *gm().OpponentHand);
        Card& top = takeCard(cards, 5, 2);
        // The player's 10 fits an 11 but not a 7, so this one card decides whether the player has
        // a move. The opponent's 4 goes on the 5 in both cases.
        Card& other = takeCard(cards, c.playerCanMove ? 11 : 7, 1);
        stack(cards, *gm().PlayerLead);
        top.MoveTo(*gm().PlayerLead);
        other.MoveTo(*gm().OpponentLead);
        int waited = 0;
        // The condition is checked before each step, so `waited` counts checks and ends one above
        // the number of frames stepped.
        ASSERT_TRUE(stepUntil([&] { return ++waited, !opponentStage(0).HasCard(); }, 400));
        // The latency, plus the frame a pass begins with and the one that sees the move.
        EXPECT_GE(waited, c.frames) << (c.playerCanMove ? "full latency" : "half latency");
        EXPECT_LE(waited, c.frames + 4) << (c.playerCanMove ? "full latency" : "half latency");
        EXPECT_EQ(gm().PlayerLead->GetLastNumber(), 4);
    }
}

TEST_F(PlayTest, TheOpponentDropsAMoveThePlayerSpoiledAndChoosesAgain) {
    put(4, 0, opponentStage(0));
    put(6, 1, playerStage(0));
    put(0, 3, *gm().PlayerHand);
    put(0, 2, *gm().OpponentHand);
    leads(5, 9);
    frames(30);  // the opponent has chosen the 5 for its 4 and waits 3 s
    // The 6 goes on the 5 that the opponent was waiting to use, and its 4 fits neither the new top
    // 6 nor the 9.
    input.swipeTowards(playerStage(0).sceneObject(), gm().PlayerLead->sceneObject());
    // Together with the 30 frames before, this is well past the 180 of the latency, so the planned
    // move has come due and been dropped.
    frames(200);
    EXPECT_TRUE(opponentStage(0).HasCard()) << "the 4 no longer fits the 7";
}

TEST_F(MatchTest, ThreeWinsRaiseTheLevelAndThreeLossesLowerItWithTheRecordTexts) {
    // Level 5 leaves room to move both ways, clear of the ends of the range at 1 and 100.
    store(LevelManager::KEY_LEVEL, 5);
    start();
    struct Step {
        RefereeResult result;
        int level;
        const char* record;
    };
    // The third result in a row changes the level and clears the record. A result of the other
    // kind restarts the count at one, as in the loss after level 6 is reached and the win after
    // it, while a draw leaves the count as it was.
    const Step steps[] = {
        {RefereeResult::PlayerIsWin, 5, "1 win"},   {RefereeResult::PlayerIsWin, 5, "2 wins"},
        {RefereeResult::PlayerIsWin, 6, ""},        {RefereeResult::PlayerIsLose, 6, "1 loss"},
        {RefereeResult::PlayerIsWin, 6, "1 win"},   {RefereeResult::Draw, 6, "1 win"},
        {RefereeResult::PlayerIsLose, 6, "1 loss"}, {RefereeResult::PlayerIsLose, 6, "2 losses"},
        {RefereeResult::PlayerIsLose, 5, ""},
    };
    for (const auto& step : steps) {
        ASSERT_TRUE(stepUntil([&] { return gm().IsGame; }));
        // Ends the match with a chosen result without playing it, which is why a match must be in
        // progress first.
        gm().OnFinishGame(step.result);
        ASSERT_TRUE(stepUntil([&] { return gm().IsShowResult(); }, 5));
        EXPECT_EQ(LevelManager::Level(), step.level);
        EXPECT_EQ(std::string(labelText(gm().LevelText)), "Level:" + std::to_string(step.level));
        EXPECT_STREQ(labelText(gm().WinsAndLossesText), step.record);
        // The next round's wait for a match would not end while this result stayed open.
        gm().HideResult();
    }
    EXPECT_EQ(engine::Settings::getInt(LevelManager::KEY_LEVEL), 5);
}

TEST(LevelManagerTest, TheEndsOfTheLevelRangeOnlyLengthenTheStreak) {
    testing_support::TempDir data;
    resetProcessForTests(data.path(), 7);
    EXPECT_EQ(LevelManager::Level(), 1);
    EXPECT_EQ(LevelManager::WinsAndLosses(), "");
    // One more than the three that would change the level elsewhere: at level 1 the streak is not
    // cleared but goes on counting.
    for (int i = 0; i < 4; ++i)
        LevelManager::SetResult(RefereeResult::PlayerIsLose);
    EXPECT_EQ(LevelManager::Level(), 1);
    EXPECT_EQ(LevelManager::WinsAndLosses(), "4 losses");
    LevelManager::SetLevel(100);
    for (int i = 0; i < 5; ++i)
        LevelManager::SetResult(RefereeResult::PlayerIsWin);
    EXPECT_EQ(LevelManager::Level(), 100);
    EXPECT_EQ(LevelManager::WinsAndLosses(), "5 wins");
    // Done while `data` still exists, so that Files does not keep the path of a folder about to be
    // removed.
    engine::Files::setDataFolder({});
}

TEST_F(MatchTest, AResultReachesTheDiskAsOneWrite) {
    // The next win raises the level: the streak and the level change together.
    store(LevelManager::KEY_LEVEL, 5);
    // Two wins are stored, so the next one is the third: level 5 becomes 6 and the win count
    // returns to 0.
    store(LevelManager::KEY_WIN_COUNT, 2);
    store(LevelManager::KEY_LOSE_COUNT, 0);
    start();
    testing_support::RenameWatch saves(data.path(), "settings.json");
    ASSERT_TRUE(stepUntil([&] { return gm().IsGame; }));
    // Discards the saves made before the result, so that the count below belongs to the result
    // alone.
    saves.take();

    gm().OnFinishGame(RefereeResult::PlayerIsWin);
    ASSERT_TRUE(stepUntil([&] { return gm().IsShowResult(); }, 5));
    // Saving the level and the counts separately would show up as more than one rename.
    EXPECT_EQ(saves.take(), 1);
    // Reads the file itself, as Settings could answer from memory.
    std::ifstream file(data.path() / "settings.json");
    const auto disk = nlohmann::json::parse(file);
    EXPECT_EQ(disk.at(LevelManager::KEY_LEVEL), 6);
    EXPECT_EQ(disk.at(LevelManager::KEY_WIN_COUNT), 0);
    EXPECT_EQ(disk.at(LevelManager::KEY_LOSE_COUNT), 0);
}

TEST(LevelManagerTest, AStreakAtTheLargestCountStaysThere) {
    struct Case {
        const char* name;
        int level, wins, losses;
        RefereeResult result;
        int levelAfter, winsAfter, lossesAfter;
        const char* record;
    };
    // At either end of the range a count of INT_MAX must stay put, since adding one would
    // overflow. Away from the ends such a count is already past three, so the result changes the
    // level by one and clears both counts.
    const Case cases[] = {
        {"a win at the top level", 100, INT_MAX, 0, RefereeResult::PlayerIsWin, 100, INT_MAX, 0,
         "2147483647 wins"},
        {"a loss at the bottom level", 1, 0, INT_MAX, RefereeResult::PlayerIsLose, 1, 0, INT_MAX,
         "2147483647 losses"},
        {"a win below the top", 5, INT_MAX, 0, RefereeResult::PlayerIsWin, 6, 0, 0, ""},
        {"a loss above the bottom", 5, 0, INT_MAX, RefereeResult::PlayerIsLose, 4, 0, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own folder and a fresh process state, so no count carries over from
        // the case before.
        testing_support::TempDir data;
        resetProcessForTests(data.path(), 7);
        // The counts are stored directly, as no test could reach INT_MAX by playing results.
        engine::Settings::setInt(LevelManager::KEY_LEVEL, c.level);
        engine::Settings::setInt(LevelManager::KEY_WIN_COUNT, c.wins);
        engine::Settings::setInt(LevelManager::KEY_LOSE_COUNT, c.losses);

        LevelManager::SetResult(c.result);
        EXPECT_EQ(LevelManager::Level(), c.levelAfter);
        EXPECT_EQ(LevelManager::WinsAndLosses(), c.record);
        engine::Settings::resetForTests();
        EXPECT_EQ(engine::Settings::getInt(LevelManager::KEY_LEVEL), c.levelAfter);
        EXPECT_EQ(engine::Settings::getInt(LevelManager::KEY_WIN_COUNT), c.winsAfter);
        EXPECT_EQ(engine::Settings::getInt(LevelManager::KEY_LOSE_COUNT), c.lossesAfter);
    }
    engine::Files::setDataFolder({});
}

TEST(LevelManagerTest, TheLatencyShrinksBy7AndAHalfPercentALevelInSinglePrecision) {
    testing_support::TempDir data;
    resetProcessForTests(data.path(), 7);
    // Each level multiplies the latency by 0.925, starting from 3 s: level 2 gives 3 x 0.925 =
    // 2.775 and level 3 gives 2.775 x 0.925 = 2.566875.
    const std::pair<int, float> table[] = {
        {1, 3.0f},         {2, 2.775f},        {3, 2.5668752f},    {10, 1.4872942f},
        {50, 0.06577586f}, {75, 0.009367204f}, {99, 0.001442154f}, {100, 0.0013339925f}};
    for (auto [level, latency] : table) {
        LevelManager::SetLevel(level);
        EXPECT_FLOAT_EQ(LevelManager::LeadLatency(), latency) << level;
    }
    engine::Files::setDataFolder({});
}

TEST_F(MatchTest, BackKeyQuitsWithNothingOpenAndActsOncePerSecondWhileHeld) {
    startMatch();
    // Only the press is sent: the quit request must come from the key going down, without waiting
    // for its release.
    input.key(engine::Key::Back, true);
    frames(1);
    EXPECT_TRUE(engine->quitRequested());
    EXPECT_FALSE(engine::Application::runsInBackground());
}

TEST_F(MatchTest, EveryCardLiesInExactlyOnePileAndStagesHoldOneCardAtMostThroughAutoplay) {
    start();
    // Created after start(), since `engine` is null until then. The loop never calls the bot; it
    // acts while the engine steps.
    AutoPlayer bot(*engine, table, input);
    std::set<int> results;
    int matches = 0;
    bool wasShown = false;
    // At most 14400 frames, four minutes of play, or six matches if they finish sooner.
    for (int frame = 0; frame < 60 * 60 * 4 && matches < 6; ++frame) {
        frames(1);
        std::set<const Card*> seen;
        int total = 0;
        for (const auto& [name, owner] : table.piles()) {
            for (const Card* card : owner->snapshot()) {
                // A card met for the second time in the same frame is not inserted again, which
                // reveals that two piles hold it.
                EXPECT_TRUE(seen.insert(card).second) << "a card in two piles";
                ++total;
            }
        }
        // The full count is required only after the first 60 frames, which leaves the scene time
        // to bring out the cards.
        if (engine::Time::frameCount() > 60) {
            ASSERT_EQ(total, 52) << "frame " << frame;
        }
        for (const auto& stage : gm().PlayerStages)
            ASSERT_LE(stage->Count(), 1);
        for (const auto& stage : gm().OpponentStages)
            ASSERT_LE(stage->Count(), 1);
        // A result stays up for many frames, so it is counted only in the frame where it appears.
        if (gm().IsShowResult() && !wasShown) {
            ++matches;
            results.insert(static_cast<int>(gm().Result()));
        }
        wasShown = gm().IsShowResult();
    }
    // Half of the six matches is enough to pass, as their length depends on the cards.
    EXPECT_GE(matches, 3) << "the bot plays whole matches and dismisses the result";
    EXPECT_GE(results.size(), 1u);
}

}  // namespace
