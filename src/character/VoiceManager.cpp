// Loading the voice, picking and playing lines, the after-result line and the voice volume.
#include "character/VoiceManager.h"

#include "character/AdsDecision.h"
#include "character/OpponentCharacter.h"
#include "engine/audio/AudioPlayer.h"
#include "engine/core/Random.h"
#include "engine/core/Trace.h"
#include "engine/storage/Settings.h"
#include "services/RemoteSettingsValue.h"
#include "util/FastString.h"

namespace brisko {

namespace {

// Unicode NFD: a voiced kana is the plain kana followed by U+3099.
constexpr std::array<std::string_view, VoiceManager::AudioKindCount> ClipNames{
    "いらっしゃい",
    "おつかれ",
    "お待たせ",
    "お待たせ2",
    "久しふ\u3099りた\u3099ね",
    "待ってたよ",
    "台本外_遅いよー",
    "台本外_来てくれたんた\u3099",
    "Brisko",
    "Brisko2",
    "あー",
    "あっ",
    "えー",
    "えっ",
    "もー",
    "台本外_ううっ",
    "台本外_ううっ2",
    "ちょっと休憩しよっか",
    "また\u3099やるよね",
    "もう一回やろ",
    "休憩してもう一回やろ",
    "台本外_また\u3099やりたい",
    "台本外_また\u3099やりたいなぁ",
    "台本外_また\u3099時間ある",
    "台本外_もうちょっとやりたいなぁ",
    "台本外_もう一回ね",
    "あふ\u3099なかった",
    "うふふふ",
    "きゃー",
    "まく\u3099れかな",
    "やったー",
    "やったね",
    "台本外_えへへ",
    "台本外_よしっ",
    "台本外_良かった",
    "寝息",
    "あー2",
    "うえーん",
    "うそ",
    "うわーん",
    "きゃー2",
    "次は負けないよ",
    "台本外_ううー",
    "台本外_そんなぁ",
    "台本外_強いね",
    "本気出すよ",
    "本気出すよ2",
};

constexpr VolumeManager::VolumeTable VoiceVolumes{0.0f, 0.1f, 0.2f, 0.3f, 0.4f, 0.5f,
                                                  0.6f, 0.7f, 0.8f, 0.9f, 1.0f};

// Her picks draw apart from the table's random numbers, so that what she says never changes
// how the cards are dealt.
engine::RandomSequence& picks() {
    static engine::RandomSequence sequence(0x566f696365);
    return sequence;
}

}  // namespace

std::string_view VoiceManager::nameOf(AudioKind kind) {
    const auto index = static_cast<std::size_t>(kind);
    return index < ClipNames.size() ? ClipNames[index] : std::string_view();
}

VoiceManager::Clip VoiceManager::clipOf(AudioKind kind) {
    if (!Clips)
        return nullptr;
    const auto found = Clips->find(static_cast<std::int32_t>(kind));
    return found == Clips->end() ? nullptr : found->second;
}

engine::Routine VoiceManager::onStart() {
    if (!Clips) {
        Clips.emplace();
        FastString path(32);
        for (int value = 0; value < AudioKindCount; ++value) {
            path.Set("Sounds/", nameOf(static_cast<AudioKind>(value)));
            request = engine::AudioClip::loadAsync(path.Utf8());
            while (!request->isDone())
                co_await engine::NextFrame{};
            (*Clips)[value] = request->asset();
        }
        request.reset();
    }
    SetVolume(GetSavedVolume());
    if (OpponentCharacter)
        OpponentCharacter->Greetings();
}

void VoiceManager::Play(const Clip& clip) {
    if (engine::Trace::enabled()) {
        engine::Trace::Fields name = nullptr;
        for (int value = 0; clip && value < AudioKindCount; ++value)
            if (clipOf(static_cast<AudioKind>(value)) == clip)
                name = nameOf(static_cast<AudioKind>(value));
        engine::Trace::emit("voice", {{"clip", name}});
    }
    lastClip = clip;
    if (!voicePlayer)
        return;
    voicePlayer->clip = clip;
    // A line cuts off the one playing, also when its own clip is missing.
    if (clip) {
        voicePlayer->play();
    } else {
        voicePlayer->stop();
    }
}

// The next member stands in for a draw that repeats the last line, so that no line follows
// itself in a group of two or more.
VoiceManager::Clip VoiceManager::GetRandomAudio(Group group) {
    if (group.empty())
        return nullptr;
    const std::size_t count = group.size();
    const auto i = static_cast<std::size_t>(picks().between(0, static_cast<int>(count)));
    Clip clip = clipOf(group[i]);
    if (clip == lastClip && count >= 2)
        clip = clipOf(group[i + 1 == count ? 0 : i + 1]);
    return clip;
}

void VoiceManager::RandomPlay(Group group) {
    Play(GetRandomAudio(group));
}

engine::Routine VoiceManager::ResultPlay(Group sounds) {
    const engine::Ref<VoiceManager> self(this);
    const Clip clip = GetRandomAudio(sounds);
    Play(clip);
    if (!clip)
        co_return;
    co_await engine::WaitSeconds{clip->length()};
    if (!self)
        co_return;
    ++CountForTryAgainSound;
    // The advert decision is read now, after her line: it was made as the result panel opened.
    if (CountForTryAgainSound >= RemoteSettingsValue::TryAgainSoundLimitCount() || UseAds()) {
        Play(GetRandomAudio(GetTryAgainSounds()));
        CountForTryAgainSound = 0;
    }
}

bool VoiceManager::UseAds() const {
    return AdsButton && AdsButton->UseAds();
}

VoiceManager::Group VoiceManager::GetTryAgainSounds() const {
    if (UseAds())
        return TryAgainAds;
    return TryAgain;
}

void VoiceManager::StartSleep() {
    Play(GetRandomAudio(SleepSounds));
}

void VoiceManager::StopSleep() {
    if (!voicePlayer || !voicePlayer->isPlaying() || voicePlayer->clip != clipOf(AudioKind::寝息))
        return;
    if (engine::Trace::enabled())
        engine::Trace::emit("voice_stop", {{"clip", nameOf(AudioKind::寝息)}});
    voicePlayer->stop();
}

int VoiceManager::GetSavedVolume() {
    return engine::Settings::getInt(VoiceVolume, DefaultVoiceVolume);
}

void VoiceManager::SetSavedVolume(int value) {
    engine::Settings::setInt(VoiceVolume, value);
    SetVolume(value);
}

void VoiceManager::SetVolume(int value) {
    applyStep(voicePlayer.get(), VoiceVolumes, value, "VoiceManager");
}

void VoiceManager::PlayTestVoice() {
    Play(clipOf(AudioKind::Brisko));
}

}  // namespace brisko
