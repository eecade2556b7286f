// Falling asleep over a prompt left on screen, the sleeping breath, and waking into the idle
// state her advantage gives.
#include <gtest/gtest.h>

#include <ostream>

#include "character/OpponentCharacter.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioPlayer.h"
#include "support/CharacterFixture.h"

using namespace brisko;

namespace {

// Checks the timer that puts her to sleep while a prompt stays on screen, and what waking does to
// her state and her breath. SetUp brings the match to the point where it runs; a test then gives
// the remote sleep time, leaves a result on screen and counts frames at 60 a second. The outcome
// is read from the timer's flag, the state machine, the voice player and the recorded events. The
// flag and the state can differ, since a reaction changes her state while the timer still counts
// her as asleep.
class SleepTest : public testing_support::CharacterFixture {
  protected:
    void SetUp() override {
        CharacterFixture::SetUp();
        startAndGreet();
        ASSERT_TRUE(stepUntil([&] { return gm().IsGame; }));
    }
    // Empties one side's piles onto a lead, so that the referee ends the match, and leaves
    // the result on screen; the count starts with the next frame.
    void leaveAResultOnScreen(bool playerEmpties = true) {
        // The side without cards wins, whichever lead its cards went to, so the player's lead
        // serves for both.
        for (CardsOwner* owner : playerEmpties ? gm().PlayerCardsOwners : gm().OpponentCardsOwners)
            while (owner->HasCard())
                owner->Dequeue()->MoveTo(*gm().PlayerLead);
        ASSERT_TRUE(stepUntil([&] { return gm().IsShowResult(); }, 5));
        frames(1);  // the posted reset of the sleep timer
    }
    std::int32_t current() const { return AnimeManager::boundStateMachine()->currentStateHash(); }
    static std::int32_t hash(State state) { return engine::Animator::hashOf(name(state)); }
    // The events record that a line was started or stopped; the player tells whether it still
    // sounds.
    engine::AudioPlayer& voicePlayer() {
        return *engine->scene().find("model")->findComponent<VoiceManager>()->voicePlayer;
    }
    // 600 frames add up to 10.00002 s in single precision: past the ten seconds.
    static constexpr int FramesPastTenSeconds = 600;
};

TEST_F(SleepTest, SheFallsAsleepOnceAResultStaysLongerThanTheRemoteSleepTime) {
    remote(R"({"SECONDS_TO_SLEEP": 10})");
    leaveAResultOnScreen();
    // 598 frames are about 9.97 s, still short of the ten; the two after the check reach 600 and
    // pass it.
    frames(FramesPastTenSeconds - 2);
    EXPECT_FALSE(anime().IsOn);
    frames(2);
    ASSERT_TRUE(anime().IsOn);
    EXPECT_EQ(current(), hash(State::Sleep));
    EXPECT_EQ(lines().back(), name(AudioKind::寝息));
    EXPECT_TRUE(voicePlayer().isPlaying());
    ASSERT_EQ(ofType("sleep").size(), 1u);
    EXPECT_EQ(ofType("sleep")[0]["on"], true);
}

struct WakeCase {
    const char* name;
    // Handed on as playerEmpties: the side that gets rid of its cards is the winner.
    bool playerWins;
    AnimeManager::State wakesInto;
};

void PrintTo(const WakeCase& c, std::ostream* os) {
    *os << c.name;
}

class Waking : public SleepTest, public ::testing::WithParamInterface<WakeCase> {};

TEST_P(Waking, HidingTheResultWakesHerIntoTheIdleOfHerAdvantageAndStopsTheBreath) {
    remote(R"({"SECONDS_TO_SLEEP": 1})");
    leaveAResultOnScreen(GetParam().playerWins);
    // One frame more than the 60 of the remote second.
    frames(61);
    ASSERT_TRUE(anime().IsOn);
    gm().HideResult();
    frames(1);
    EXPECT_FALSE(anime().IsOn);
    EXPECT_EQ(current(), hash(GetParam().wakesInto));
    EXPECT_EQ(ofType("sleep").back()["on"], false);
    EXPECT_TRUE(voicePlayer().isPlaying()) << "the breath stops as the fade out of Sleep ends";
    // Half a second, enough for the fade out of Sleep to end and the breath with it.
    frames(30);
    EXPECT_FALSE(voicePlayer().isPlaying());
    ASSERT_EQ(ofType("voice_stop").size(), 1u);
}

// The idle follows from the cards left. When she wins she holds none, the player has at least as
// many, and she wakes into Idle; when the player wins it is the other way round.
INSTANTIATE_TEST_SUITE_P(SleepTest, Waking,
                         ::testing::Values(WakeCase{"AfterHerWinIntoIdle", false,
                                                    AnimeManager::State::Idle},
                                           WakeCase{"AfterHerLossIntoAnfovorableIdle", true,
                                                    AnimeManager::State::AnfovorableIdle}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SleepTest, WithoutARemoteSleepTimeSheNeverSleeps) {
    leaveAResultOnScreen();
    frames(60 * 60);
    EXPECT_FALSE(anime().IsOn);
}

TEST_F(SleepTest, AKeyMissingFromALaterUpdateRestoresTheDefaultSleepTime) {
    remote(R"({"SECONDS_TO_SLEEP": 1})");
    // The second update lacks the sleep time. Were the updates merged, the one second from the
    // first would still hold and she would be asleep long before the 30 s end.
    remote(R"({"TRY_AGAIN_SOUND_LIMIT_COUNT": 3})");
    leaveAResultOnScreen();
    frames(60 * 30);
    EXPECT_FALSE(anime().IsOn);
}

TEST_F(SleepTest, AChangeOfAnyPromptRestartsTheCountEvenWhileAnotherStays) {
    remote(R"({"SECONDS_TO_SLEEP": 2})");
    leaveAResultOnScreen();
    frames(100);
    // The result is still shown, so this adds a second prompt. Without a restart the count would
    // stand at 200 frames after the next step, well past the 120 of two seconds; with it, 100 and
    // then 121.
    gm().SetIsShowHints(true);
    frames(100);
    EXPECT_FALSE(anime().IsOn) << "the count started again at the hints";
    frames(21);
    EXPECT_TRUE(anime().IsOn);
}

TEST_F(SleepTest, ALineSaidInHerSleepIsNotCutOffWhenSheLeavesSleep) {
    remote(R"({"SECONDS_TO_SLEEP": 1})");
    leaveAResultOnScreen();
    frames(61);
    ASSERT_TRUE(anime().IsOn);
    auto& opponent = *static_cast<OpponentCharacter*>(gm().OpponentCharacter.get());
    opponent.Brisko();
    EXPECT_EQ(current(), hash(State::Sleep)) << "the call word leaves her asleep";
    opponent.Angry();
    EXPECT_EQ(current(), hash(State::Trouble));
    EXPECT_TRUE(anime().IsOn) << "a reaction does not wake the timer";
    // Leaving Sleep stops the breath once the fade ends, so the check must come after that moment
    // to show that another line is spared.
    frames(31);
    EXPECT_TRUE(voicePlayer().isPlaying()) << "her angry line plays on past the end of Sleep";
    EXPECT_TRUE(ofType("voice_stop").empty());
    gm().HideResult();
    frames(1);
    EXPECT_FALSE(anime().IsOn);
}

}  // namespace
