// Her reactions on the real scene: a state and a line for each match event, and her advantage
// in cards every frame.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>

#include "character/OpponentCharacter.h"
#include "support/CharacterFixture.h"

using namespace brisko;

namespace {

// Calls the opponent's reactions and reads what they leave behind: the recorded events, the
// animator's state and its advantage flag. The parameterized cases call a reaction directly, after
// the scene has been started and the greeting's events cleared, so that whatever is recorded next
// belongs to that reaction. The later tests work through the table instead, moving cards and
// stepping frames until the game itself brings the reaction or the flag about. The scene must be
// started first, since the helpers reach into its game manager.
class CharacterReactionsTest : public testing_support::CharacterFixture {
  protected:
    // The cast is unchecked and holds only while the game manager's OpponentCharacter is an object
    // of this class.
    OpponentCharacter& opponent() {
        return *static_cast<OpponentCharacter*>(gm().OpponentCharacter.get());
    }
};

struct ReactionCase {
    const char* name;
    std::function<void(OpponentCharacter&)> react;
    const char* state;  // nullptr: unchanged
    VoiceManager::Group lines;
};

// GoogleTest finds this by the argument's namespace and prints the case's name instead of its
// bytes.
void PrintTo(const ReactionCase& c, std::ostream* os) {
    *os << c.name;
}

class Reactions : public CharacterReactionsTest,
                  public ::testing::WithParamInterface<ReactionCase> {};

TEST_P(Reactions, SetHerStateFirstAndSayALineOfTheirGroup) {
    const auto& c = GetParam();
    startAndGreet();
    // The greeting has left a line and a state of its own, which would break the counts below.
    events.clear();
    c.react(opponent());
    const auto said = ofType("voice");
    ASSERT_EQ(said.size(), 1u);
    EXPECT_TRUE(isIn(c.lines, said[0]["clip"]));
    if (c.state) {
        // Comparing the whole list also fails on a second state change, not just on a wrong one.
        ASSERT_EQ(states(), std::vector<std::string>{c.state});
        EXPECT_EQ(events.front()["type"], "anim") << "the state before the line";
        // The event shows that the state was asked for; the state machine shows that it is entered
        // at once, with no frame between.
        EXPECT_EQ(engine::Animator::hashOf(c.state),
                  AnimeManager::boundStateMachine()->currentStateHash());
    } else {
        EXPECT_TRUE(states().empty());
    }
}

INSTANTIATE_TEST_SUITE_P(
    CharacterReactionsTest, Reactions,
    ::testing::Values(
        ReactionCase{"PlayerWinsSheIsSadWithALosingLine",
                     [](OpponentCharacter& o) { o.Result(RefereeResult::PlayerIsWin); }, "Sad",
                     VoiceManager::LoseSounds},
        ReactionCase{"PlayerLosesSheSmilesWithAWinningLine",
                     [](OpponentCharacter& o) { o.Result(RefereeResult::PlayerIsLose); }, "Smile",
                     VoiceManager::WinSounds},
        ReactionCase{"ADrawTroublesHerWithALosingLine",
                     [](OpponentCharacter& o) { o.Result(RefereeResult::Draw); }, "Trouble",
                     VoiceManager::LoseSounds},
        ReactionCase{"ASpoiledMoveTroublesHerWithAnAngryLine",
                     [](OpponentCharacter& o) { o.Angry(); }, "Trouble", VoiceManager::AngrySounds},
        ReactionCase{"ABriskoTouchLeavesHerStateWithTheCallWord",
                     [](OpponentCharacter& o) { o.Brisko(); }, nullptr,
                     VoiceManager::BriskoSounds}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CharacterReactionsTest, AResultOutsideTheThreeCausesNoReaction) {
    startAndGreet();
    events.clear();
    opponent().Result(static_cast<RefereeResult>(3));
    // Two seconds at 60 frames a second, so a delayed reaction would show too.
    frames(120);
    EXPECT_TRUE(lines().empty());
    EXPECT_TRUE(states().empty());
}

TEST_F(CharacterReactionsTest, TwoAngryReactionsInARowCutTheFirstLineWithAnother) {
    startAndGreet();
    opponent().Angry();
    frames(10);
    opponent().Angry();
    const auto said = lines();
    EXPECT_NE(said[said.size() - 1], said[said.size() - 2]);
}

TEST_F(CharacterReactionsTest, TheSpoiledMoveOfTheTableTroublesHer) {
    startAndGreet();
    ASSERT_TRUE(stepUntil([&] { return gm().IsGame; }));
    auto cards = gatherAll();
    auto take = [&](int number, int suit, CardsOwner& to) {
        takeCard(cards, number, suit).MoveTo(to);
    };
    take(4, 0, opponentStage(0));
    take(6, 1, playerStage(0));
    take(0, 3, *gm().PlayerHand);
    take(0, 2, *gm().OpponentHand);
    // Both are taken out before the rest is stacked, so that they can go on last and lie on top.
    Card& playerTop = takeCard(cards, 5, 0);
    Card& opponentTop = takeCard(cards, 9, 2);
    stack(cards, *gm().PlayerLead);
    playerTop.MoveTo(*gm().PlayerLead);
    opponentTop.MoveTo(*gm().OpponentLead);
    frames(30);  // she has chosen the 5 for her 4 and waits
    events.clear();
    // The player's 6 also goes on the 5 and gets there first. Her 4 no longer fits the 6, so the
    // move she was waiting to make is spoiled.
    input.swipeTowards(playerStage(0).sceneObject(), gm().PlayerLead->sceneObject());
    frames(200);
    ASSERT_EQ(states(), std::vector<std::string>{"Trouble"});
    EXPECT_TRUE(isIn(VoiceManager::AngrySounds, lines().at(0)));
}

TEST_F(CharacterReactionsTest, SheHasTheAdvantageWhileThePlayerHoldsAtLeastAsManyCards) {
    startAndGreet();
    ASSERT_TRUE(stepUntil([&] { return gm().IsGame; }));
    frames(1);
    EXPECT_TRUE(anime().GetBool(AnimeManager::ValueKey::HasAdvantage)) << "26 cards each";
    gm().PlayerHand->Dequeue()->MoveTo(*gm().PlayerLead);
    frames(1);
    EXPECT_FALSE(anime().GetBool(AnimeManager::ValueKey::HasAdvantage))
        << "one card more on her side: 25 against 26";
    // Two cards bring her from 26 to 24, so the player's 25 is enough again.
    gm().OpponentHand->Dequeue()->MoveTo(*gm().OpponentLead);
    gm().OpponentHand->Dequeue()->MoveTo(*gm().OpponentLead);
    frames(1);
    EXPECT_TRUE(anime().GetBool(AnimeManager::ValueKey::HasAdvantage)) << "25 against 24";
}

}  // namespace
