// Her voice on the real scene: loading before the greeting, lines that fail to load, the
// no-repeat pick, the line after a result and the sleeping breath's stop.
#include <gtest/gtest.h>

#include <map>
#include <ostream>

#include "character/AdsDecision.h"
#include "character/OpponentCharacter.h"
#include "engine/audio/AudioPlayer.h"
#include "support/CharacterFixture.h"

using namespace brisko;

namespace {

// Follows her voice from loading the clips to the greeting, the reactions and the line after a
// result. Clips are loaded over the first frames and the greeting waits for them, so a test that
// changes clip lengths does so before the scene starts. Lines are asked for through the opponent
// or the voice itself and read back from the recorded events, where a line that could not play
// stands as an empty name. Remote settings and the advert decision are set after the greeting and
// steer what follows a result.
class VoiceTest : public testing_support::CharacterFixture {
  protected:
    OpponentCharacter& opponent() {
        return *static_cast<OpponentCharacter*>(gm().OpponentCharacter.get());
    }
    // The voice on the model; a test below adds a second one to another object.
    VoiceManager& voice() { return *engine->scene().find("model")->findComponent<VoiceManager>(); }
    engine::AudioPlayer& voicePlayer() { return *voice().voicePlayer; }
};

TEST_F(VoiceTest, SheGreetsOnlyOnceEveryClipIsLoadedAndALineAskedForBeforeItsLoadIsSilent) {
    // Starts without waiting for the greeting, so that the loading itself can be watched.
    startWithCharacter();
    frames(2);
    opponent().Brisko();
    EXPECT_EQ(lines(), std::vector<std::string>{""}) << "the call word is not loaded yet";
    // The silent call word is the first line, so the second is the greeting.
    ASSERT_TRUE(stepUntil([&] { return lines().size() == 2; }, 200));
    const auto greeting = ofType("voice").back();
    EXPECT_GE(greeting["frame"].get<int>(), 47) << "one load a frame at most";
    EXPECT_TRUE(isIn(VoiceManager::GreetingsSounds, lines().back()));
    EXPECT_EQ(states().back(), name(State::Smile));
    const auto volumes = ofType("volume");
    ASSERT_FALSE(volumes.empty());
    EXPECT_EQ(volumes.back()["owner"], "VoiceManager");
    EXPECT_EQ(volumes.back()["frame"], greeting["frame"]) << "the volume goes first, at once";
    // Each kind's sound lies under its own name, so a kind added without its file fails here.
    for (int value = 0; value < VoiceManager::AudioKindCount; ++value)
        EXPECT_NE(engine::AudioClip::load("Sounds/" + name(static_cast<AudioKind>(value))),
                  nullptr);
}

TEST_F(VoiceTest, ASecondVoiceFindsTheClipsLoadedAndGreetsInItsFirstStep) {
    startAndGreet();
    auto& other = engine->scene().createObject("second model");
    auto& player = other.addComponent<engine::AudioPlayer>();
    auto& second = other.addComponent<VoiceManager>();
    // The player and the character must be set before the next frame, because the new voice greets
    // in its first step.
    second.voicePlayer = &player;
    second.OpponentCharacter = &opponent();
    const std::size_t said = lines().size();
    const std::size_t volumes = ofType("volume").size();
    // One frame is enough: the clips the first voice loaded count for this one too, so there is
    // nothing to wait for.
    frames(1);
    ASSERT_EQ(lines().size(), said + 1) << "the character greets on her own voice";
    EXPECT_TRUE(isIn(VoiceManager::GreetingsSounds, lines().back()));
    ASSERT_EQ(ofType("volume").size(), volumes + 1);
    // The greeting went out on the other voice, but the saved volume, by default step 3, is
    // applied to this one's own player.
    EXPECT_FLOAT_EQ(player.volume(), 0.3f);
}

TEST_F(VoiceTest, AMissingOrUndecodableClipPlaysNothingAndTheGameGoesOn) {
    clipLengths[AudioKind::Brisko] = -1.0;  // no file
    clipLengths[AudioKind::Brisko2] = 0.0;  // not a sound
    startAndGreet();
    opponent().Brisko();
    opponent().Brisko();
    const auto said = lines();
    // Both members of the group fail, each in its own way, so the outcome does not depend on which
    // is picked first.
    EXPECT_EQ(std::vector<std::string>(said.end() - 2, said.end()),
              (std::vector<std::string>{"", ""}));
    EXPECT_FALSE(voicePlayer().isPlaying()) << "the empty line cut off the greeting";
    ASSERT_TRUE(stepUntil([&] { return gm().IsGame; }));
    const int moves = static_cast<int>(ofType("move").size());
    frames(60);
    EXPECT_TRUE(gm().IsGame);
    EXPECT_GT(static_cast<int>(ofType("move").size()), moves) << "the hands go on filling";
}

TEST_F(VoiceTest, ALineNeverFollowsItselfAndInAGroupOfTwoTheyTakeTurns) {
    startAndGreet();
    // No frames pass between the calls, so each new line cuts off the one before.
    for (int i = 0; i < 100; ++i)
        opponent().Brisko();
    const auto said = lines();
    // Starts at the second of the 100 lines: 99 pairs, none of which includes the greeting.
    for (std::size_t i = said.size() - 99; i < said.size(); ++i)
        EXPECT_NE(said[i], said[i - 1]) << i;
}

// The line drawn when the draw repeats the last one is the next in the group's order, not a
// second draw: after each line the next member comes about twice as often as any other.
TEST_F(VoiceTest, ARepeatedDrawGivesTheNextMemberInOrderWrappingToTheFirst) {
    startAndGreet();
    // Turns a line's name back into its place in the group, so that the distance between two lines
    // can be counted.
    std::map<std::string, std::size_t> position;
    for (std::size_t i = 0; i < VoiceManager::AngrySounds.size(); ++i)
        position[name(VoiceManager::AngrySounds[i])] = i;
    const std::size_t before = lines().size();
    for (int i = 0; i < 1400; ++i)
        opponent().Angry();
    const auto said = lines();
    const std::size_t n = VoiceManager::AngrySounds.size();
    std::map<std::size_t, int> stepsForward;
    // Starts at the second angry line, so that both of a pair belong to the group. The distance
    // runs forward and wraps: from the last place, n - 1, to place 0 it is (0 + n - (n - 1)) % n =
    // 1. Adding n before subtracting keeps the unsigned value from running below zero.
    for (std::size_t i = before + 1; i < said.size(); ++i)
        ++stepsForward[(position[said[i]] + n - position[said[i - 1]]) % n];
    // Asked with count, because operator[] would add the missing key.
    EXPECT_EQ(stepsForward.count(0), 0u) << "never the same line";
    for (std::size_t step = 2; step < n; ++step) {
        // An even draw among n lines gives each step about 1399 / n of the 1399 pairs, and step 1
        // also gets the draws that would have repeated, about twice as many. The factor 3/2 lies
        // between one and two and leaves room for chance.
        EXPECT_GT(stepsForward[1], stepsForward[step] * 3 / 2) << "step " << step;
        EXPECT_GT(stepsForward[step], 120) << "step " << step;
    }
    EXPECT_GT(stepsForward[n - 1], 0) << "the first follows the last";
}

// Both a component, so that it can be added to a scene object, and the decision the voice asks; it
// says that an advert is coming.
class AdvertComing : public engine::Component, public AdsDecision {
  public:
    bool UseAds() const override { return true; }
};

struct AfterResultCase {
    const char* name;
    const char* remote;  // nullptr: no update
    bool advertComing;
    std::vector<bool> afterLine;  // for each result in turn
};

void PrintTo(const AfterResultCase& c, std::ostream* os) {
    *os << c.name;
}

class AfterResultLines : public VoiceTest, public ::testing::WithParamInterface<AfterResultCase> {};

TEST_P(AfterResultLines, FollowTheCountLimitAndTheAdvert) {
    const auto& c = GetParam();
    startAndGreet();
    if (c.remote)
        remote(c.remote);
    // Without an advert AdsButton stays as the scene set it.
    if (c.advertComing)
        voice().AdsButton = &engine->scene().find("model")->addComponent<AdvertComing>();
    for (std::size_t result = 0; result < c.afterLine.size(); ++result) {
        const std::size_t said = lines().size();
        opponent().Result(RefereeResult::PlayerIsWin);
        ASSERT_EQ(lines().size(), said + 1);
        EXPECT_TRUE(isIn(VoiceManager::LoseSounds, lines().back()));
        // Her line lasts a second: 59 frames end just before it does, and the two after the check
        // take the count to 61, just past it.
        frames(59);
        EXPECT_EQ(lines().size(), said + 1) << "nothing before her line has ended";
        frames(2);
        ASSERT_EQ(lines().size(), said + (c.afterLine[result] ? 2 : 1)) << "result " << result + 1;
        if (c.afterLine[result]) {
            // Both arms are converted to Group so that the conditional has one type.
            const VoiceManager::Group group = c.advertComing
                                                  ? VoiceManager::Group(VoiceManager::TryAgainAds)
                                                  : VoiceManager::Group(VoiceManager::TryAgain);
            EXPECT_TRUE(isIn(group, lines().back()));
        }
    }
}

// With a limit of 3 the first two results only count, the third brings the extra line and the
// count starts over, so the sixth is next. A limit of 0 behaves like 1. An advert brings the line
// whatever the count or the limit.
INSTANTIATE_TEST_SUITE_P(
    VoiceTest, AfterResultLines,
    ::testing::Values(
        AfterResultCase{"EveryThirdResultWithALimitOf3",
                        R"({"TRY_AGAIN_SOUND_LIMIT_COUNT": 3})",
                        false,
                        {false, false, true, false, false, true}},
        AfterResultCase{"EveryResultWithALimitOf1",
                        R"({"TRY_AGAIN_SOUND_LIMIT_COUNT": 1})",
                        false,
                        {true, true, true}},
        AfterResultCase{"EveryResultWithALimitOf0",
                        R"({"TRY_AGAIN_SOUND_LIMIT_COUNT": 0})",
                        false,
                        {true, true}},
        AfterResultCase{"NeverWithTheDefaultLimit", nullptr, false, {false, false, false, false}},
        AfterResultCase{"EveryResultWhenAnAdvertComes",
                        R"({"TRY_AGAIN_SOUND_LIMIT_COUNT": 3})",
                        true,
                        {true, true, true, true}},
        AfterResultCase{
            "EveryResultWhenAnAdvertComesWithTheDefaultLimit", nullptr, true, {true, true}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(VoiceTest, AnAfterResultLineForAnAdvertStartsTheCountAgain) {
    startAndGreet();
    remote(R"({"TRY_AGAIN_SOUND_LIMIT_COUNT": 2})");
    voice().AdsButton = &engine->scene().find("model")->addComponent<AdvertComing>();
    opponent().Result(RefereeResult::PlayerIsLose);
    frames(61);
    EXPECT_TRUE(isIn(VoiceManager::TryAgainAds, lines().back()));
    voice().AdsButton = nullptr;
    // The advert's line has put the count back to zero, so this result makes one of two and stays
    // without an extra line; the next makes two and gets it. Had the advert's result been counted,
    // the line would come here already.
    opponent().Result(RefereeResult::PlayerIsLose);
    frames(61);
    EXPECT_TRUE(isIn(VoiceManager::WinSounds, lines().back())) << "the first of two again";
    opponent().Result(RefereeResult::PlayerIsLose);
    frames(61);
    EXPECT_TRUE(isIn(VoiceManager::TryAgain, lines().back()));
}

TEST_F(VoiceTest, AResultLineThatCannotPlayEndsThereWithoutCounting) {
    // All of the group must fail, since any of its lines may be picked.
    for (AudioKind kind : VoiceManager::LoseSounds)
        clipLengths[kind] = -1.0;
    startAndGreet();
    // With a limit of 1 a counted result would bring the extra line, so the empty last line shows
    // that none came.
    remote(R"({"TRY_AGAIN_SOUND_LIMIT_COUNT": 1})");
    opponent().Result(RefereeResult::PlayerIsWin);
    frames(120);
    EXPECT_EQ(lines().back(), "");
    EXPECT_EQ(voice().CountForTryAgainSound, 0);
}

TEST_F(VoiceTest, StoppingTheSleepingBreathLeavesAnyOtherLinePlaying) {
    startAndGreet();
    voice().StartSleep();
    EXPECT_EQ(lines().back(), name(AudioKind::寝息));
    ASSERT_TRUE(voicePlayer().isPlaying());
    // The result line takes the breath's place in the player, so the stop that follows finds
    // another line there and must leave it alone.
    opponent().Result(RefereeResult::PlayerIsLose);
    voice().StopSleep();
    EXPECT_TRUE(voicePlayer().isPlaying()) << "her result line plays on";
    EXPECT_TRUE(ofType("voice_stop").empty());
    voice().StartSleep();
    voice().StopSleep();
    EXPECT_FALSE(voicePlayer().isPlaying());
    ASSERT_EQ(ofType("voice_stop").size(), 1u);
    EXPECT_EQ(ofType("voice_stop")[0]["clip"], name(AudioKind::寝息));
}

}  // namespace
