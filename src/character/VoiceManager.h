// The character's voice: the 47 lines, loaded once per process, picked at random from their
// groups without repeating the line just played, and the voice volume.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "character/VolumeManager.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Ref.h"

namespace engine {
class AudioPlayer;
}

namespace brisko {

class AdsDecision;
class OpponentCharacter;

class VoiceManager : public VolumeManager {
  public:
    // The voice clips; each one's name (nameOf) is its asset's name under "Sounds/". The
    // names are in Unicode NFD; C++ takes identifiers in NFC only, so the eight enumerators
    // with a voiced kana are spelled composed here.
    enum class AudioKind : std::int32_t {
        いらっしゃい = 0,
        おつかれ = 1,
        お待たせ = 2,
        お待たせ2 = 3,
        久しぶりだね = 4,
        待ってたよ = 5,
        台本外_遅いよー = 6,
        台本外_来てくれたんだ = 7,
        Brisko = 8,
        Brisko2 = 9,
        あー = 10,
        あっ = 11,
        えー = 12,
        えっ = 13,
        もー = 14,
        台本外_ううっ = 15,
        台本外_ううっ2 = 16,
        ちょっと休憩しよっか = 17,
        まだやるよね = 18,
        もう一回やろ = 19,
        休憩してもう一回やろ = 20,
        台本外_まだやりたい = 21,
        台本外_まだやりたいなぁ = 22,
        台本外_まだ時間ある = 23,
        台本外_もうちょっとやりたいなぁ = 24,
        台本外_もう一回ね = 25,
        あぶなかった = 26,
        うふふふ = 27,
        きゃー = 28,
        まぐれかな = 29,
        やったー = 30,
        やったね = 31,
        台本外_えへへ = 32,
        台本外_よしっ = 33,
        台本外_良かった = 34,
        寝息 = 35,
        あー2 = 36,
        うえーん = 37,
        うそ = 38,
        うわーん = 39,
        きゃー2 = 40,
        次は負けないよ = 41,
        台本外_ううー = 42,
        台本外_そんなぁ = 43,
        台本外_強いね = 44,
        本気出すよ = 45,
        本気出すよ2 = 46,
    };
    static constexpr int AudioKindCount = 47;
    using Group = std::span<const AudioKind>;
    using Clip = std::shared_ptr<const engine::AudioClip>;

    static constexpr std::array GreetingsSounds{
        AudioKind::いらっしゃい,    AudioKind::おつかれ,
        AudioKind::お待たせ,        AudioKind::お待たせ2,
        AudioKind::久しぶりだね,    AudioKind::待ってたよ,
        AudioKind::台本外_遅いよー, AudioKind::台本外_来てくれたんだ};
    static constexpr std::array AngrySounds{
        AudioKind::あー, AudioKind::あっ,          AudioKind::えー,          AudioKind::えっ,
        AudioKind::もー, AudioKind::台本外_ううっ, AudioKind::台本外_ううっ2};
    static constexpr std::array WinSounds{
        AudioKind::あぶなかった,  AudioKind::うふふふ,      AudioKind::きゃー,
        AudioKind::まぐれかな,    AudioKind::やったー,      AudioKind::やったね,
        AudioKind::台本外_えへへ, AudioKind::台本外_よしっ, AudioKind::台本外_良かった};
    static constexpr std::array LoseSounds{
        AudioKind::あー2,         AudioKind::うえーん,        AudioKind::うそ,
        AudioKind::うわーん,      AudioKind::きゃー2,         AudioKind::次は負けないよ,
        AudioKind::台本外_ううー, AudioKind::台本外_そんなぁ, AudioKind::台本外_強いね,
        AudioKind::本気出すよ,    AudioKind::本気出すよ2};
    static constexpr std::array TryAgain{
        AudioKind::まだやるよね,        AudioKind::もう一回やろ,
        AudioKind::台本外_まだやりたい, AudioKind::台本外_まだやりたいなぁ,
        AudioKind::台本外_まだ時間ある, AudioKind::台本外_もうちょっとやりたいなぁ,
        AudioKind::台本外_もう一回ね};
    static constexpr std::array TryAgainAds{AudioKind::ちょっと休憩しよっか,
                                            AudioKind::休憩してもう一回やろ};
    static constexpr std::array BriskoSounds{AudioKind::Brisko, AudioKind::Brisko2};

    // Stored-settings key and default step of the voice volume.
    const std::string VoiceVolume = "VoiceVolume";
    const int DefaultVoiceVolume = 3;

    // Set by the scene.
    engine::Ref<brisko::OpponentCharacter> OpponentCharacter;
    engine::Ref<engine::AudioPlayer> voicePlayer;
    engine::Ref<AdsDecision> AdsButton;

    std::vector<AudioKind> SleepSounds{AudioKind::寝息};
    // Results since the last after-result line.
    int CountForTryAgainSound = 0;

    // Loads the clips unless another voice did, then applies the volume and has her greet.
    engine::Routine onStart() override;

    void RandomPlay(Group group);
    // The result line, and after it perhaps a line asking for another game or a break.
    engine::Routine ResultPlay(Group sounds);
    Group GetTryAgainSounds() const;
    void StartSleep();
    // Stops the sleeping breath, and only the sleeping breath.
    void StopSleep();

    int GetSavedVolume() override;
    int CurrentVolume() { return GetSavedVolume(); }
    void SetSavedVolume(int value) override;
    // The call word at the current volume.
    void PlayTestVoice() override;

    // The clip's name in NFD, byte for byte as the asset's.
    static std::string_view nameOf(AudioKind kind);
    // The one reset point for tests: clips belong to one engine's sound device.
    static void resetForTests() { Clips.reset(); }

  private:
    void Play(const Clip& clip);
    Clip GetRandomAudio(Group group);
    void SetVolume(int value);
    bool UseAds() const;
    static Clip clipOf(AudioKind kind);

    // Every loaded clip by kind, for the whole process; an entry may be empty.
    static inline std::optional<std::map<std::int32_t, Clip>> Clips;
    std::shared_ptr<engine::AudioClipRequest> request;
    Clip lastClip;
};

}  // namespace brisko
