// Audio clips (cache, asynchronous loads, file names) and audio sources over frames.
#include "AudioTestSupport.h"
#include "engine/audio/AudioPlayer.h"
#include "engine/resources/Resources.h"
#include "support/EngineFixture.h"

using namespace engine;
using namespace audio_test;

namespace {

// The tests build on one clip of exactly 1 s, which is 60 frames of virtual time, so the moment a
// sound ends can be checked to the frame.
class AudioTest : public testing_support::EngineFixture {
  protected:
    TempFolder folder{"audio"};

    void SetUp() override {
        // The folder's write() makes no parent folders, so this one must exist before the first
        // sound is written.
        std::filesystem::create_directories(folder.path() / "Sounds");
        folder.writeWav("Sounds/Deal.wav", 1.0);
        Resources::setAssetsRoot(folder.path());
    }
    // Clears the assets root while the folder still exists; the folder is removed only when the
    // fixture is destroyed.
    void TearDown() override { Resources::setAssetsRoot({}); }

    // Makes a new object with a new source on each call, so a test that needs the same source
    // again must hold on to the reference.
    AudioPlayer& source(const std::string& name = "Speaker") {
        return scene().createObject(name).addComponent<AudioPlayer>();
    }
};

// Reads the request in the per-frame phase, before the dispatcher phase of the same frame.
struct RequestProbe : Component {
    // Must be set before the first frame, as onFrame uses it without a check.
    std::shared_ptr<AudioClipRequest> request;
    std::vector<bool> doneInUpdate;
    void onFrame() override { doneInUpdate.push_back(request->isDone()); }
};

TEST_F(AudioTest, AFileIsDecodedOnceAndKnownByItsName) {
    const auto clip = AudioClip::load("Sounds/Deal.wav");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->name(), "Deal");
    EXPECT_DOUBLE_EQ(clip->length(), 1.0);
    // Comparing the pointers shows that the second load returned the very same clip and not an
    // equal one.
    EXPECT_EQ(AudioClip::load("Sounds/Deal.wav"), clip);
    EXPECT_EQ(AudioClip::load((folder.path() / "Sounds/Deal.wav").string()), clip)
        << "an absolute path to the same file";
}

TEST_F(AudioTest, AnAsynchronousLoadIsDoneInALaterFramesDispatcherPhase) {
    auto& probe = scene().createObject("Loader").addComponent<RequestProbe>();
    probe.request = AudioClip::loadAsync("Sounds/Deal.wav");
    EXPECT_FALSE(probe.request->isDone()) << "never done when it is made";
    frames(1);
    // One frame gave one entry, and it is false although the request is done after that frame:
    // completion came later than the onFrame phase.
    EXPECT_EQ(probe.doneInUpdate, std::vector<bool>{false}) << "not done mid-frame";
    ASSERT_TRUE(probe.request->isDone());
    ASSERT_TRUE(probe.request->asset());
    EXPECT_DOUBLE_EQ(probe.request->asset()->length(), 1.0);
    EXPECT_EQ(AudioClip::load("Sounds/Deal.wav"), probe.request->asset())
        << "the asynchronous load filled the same cache";
}

TEST_F(AudioTest, AMissingFileGivesANullClipAndALogLineNamingIt) {
    testing_support::LogCapture log;
    EXPECT_FALSE(AudioClip::load("Sounds/Nothing.wav"));
    auto request = AudioClip::loadAsync("Sounds/Absent.ogg");
    frames(1);
    // A failed load is completed too, with a null asset, so code that waits for isDone() doesn't
    // wait forever.
    EXPECT_TRUE(request->isDone());
    EXPECT_FALSE(request->asset());
    EXPECT_TRUE(log.mentions("Sounds/Nothing.wav"));
    EXPECT_TRUE(log.mentions("Sounds/Absent.ogg"));

    // The file now appears under the very name that failed above, so a cached failure would show
    // as a null clip.
    folder.writeWav("Sounds/Nothing.wav", 0.5);
    const auto later = AudioClip::load("Sounds/Nothing.wav");
    ASSERT_TRUE(later) << "a failure is not remembered: the file may turn up";
    EXPECT_DOUBLE_EQ(later->length(), 0.5);
}

TEST_F(AudioTest, FileNamesAreUsedByteForByte) {
    // The two spellings look alike but are 12 bytes here and 9 below: the first character is a
    // base letter plus a combining mark in one, and a single code point in the other.
    const std::string decomposed =
        "\xe3\x83\x9b\xe3\x82\x99\xe3\x82\xa4\xe3\x82\xb9";               // ボイス, NFD
    const std::string composed = "\xe3\x83\x9c\xe3\x82\xa4\xe3\x82\xb9";  // NFC
    folder.writeWav("Sounds/" + decomposed + ".wav", 0.25);
    const auto clip = AudioClip::load("Sounds/" + decomposed + ".wav");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->name(), decomposed);
    testing_support::LogCapture log;
    EXPECT_FALSE(AudioClip::load("Sounds/" + composed + ".wav")) << "no name is normalised";
}

TEST_F(AudioTest, AStreamedClipPlaysLikeADecodedOneAndIsAClipOfItsOwn) {
    // The name is given without its extension, and the WAV file is found all the same.
    const auto streamed = AudioClip::load("Sounds/Deal", AudioClip::Storage::Streamed);
    ASSERT_TRUE(streamed);
    EXPECT_DOUBLE_EQ(streamed->length(), 1.0);
    // The way of storage is part of a clip's identity in the cache, while the line below shows
    // that the extension is not.
    EXPECT_NE(streamed, AudioClip::load("Sounds/Deal"));
    EXPECT_EQ(streamed, AudioClip::load("Sounds/Deal.wav", AudioClip::Storage::Streamed));
    auto& music = source("Music");
    music.clip = streamed;
    music.loop = true;
    music.play();
    // Two seconds, twice the length of the clip, so only the loop can keep it playing.
    frames(120);
    EXPECT_TRUE(music.isPlaying()) << "looping";
}

TEST_F(AudioTest, ASourcePlaysItsClipForTheClipsLength) {
    AudioPlayer& speaker = source();
    speaker.clip = AudioClip::load("Sounds/Deal.wav");
    // The wait moves the start away from time zero, so that the start time of 10/60 checked below
    // proves something.
    frames(10);
    speaker.play();
    EXPECT_TRUE(speaker.isPlaying());
    // The clip covers 60 frames: after 59 it still plays, and with the 60th it is over.
    frames(59);
    EXPECT_TRUE(speaker.isPlaying());
    frames(1);
    EXPECT_FALSE(speaker.isPlaying());

    speaker.loop = true;
    speaker.play();
    frames(300);
    EXPECT_TRUE(speaker.isPlaying()) << "a loop plays on";
    speaker.stop();
    EXPECT_FALSE(speaker.isPlaying());

    // Only the two starts are logged; stop() adds no entry.
    ASSERT_EQ(backend.audio().playLog().size(), 2u);
    EXPECT_EQ(backend.audio().playLog()[0].channel, backend.audio().playLog()[1].channel)
        << "one channel for the source";
    EXPECT_DOUBLE_EQ(backend.audio().playLog()[0].startTime, 10.0 / 60);
    EXPECT_TRUE(backend.audio().playLog()[1].loop);
}

TEST_F(AudioTest, PlayRestartsAPlayingClipFromItsStart) {
    AudioPlayer& speaker = source();
    speaker.clip = AudioClip::load("Sounds/Deal.wav");
    speaker.play();
    // 30 + 59 = 89 frames in all: past frame 60, where the first start would have ended, and one
    // short of frame 90, where the second one does.
    frames(30);
    speaker.play();
    frames(59);
    EXPECT_TRUE(speaker.isPlaying()) << "1.5 s after the first start, 1 s after the second";
    frames(1);
    EXPECT_FALSE(speaker.isPlaying());
}

TEST_F(AudioTest, VolumeIsClampedAndAppliesAtOnce) {
    AudioPlayer& speaker = source();
    speaker.clip = AudioClip::load("Sounds/Deal.wav");
    speaker.setVolume(1.5f);
    EXPECT_FLOAT_EQ(speaker.volume(), 1.0f);
    speaker.setVolume(-0.5f);
    EXPECT_FLOAT_EQ(speaker.volume(), 0.0f);
    speaker.setVolume(0.6f);
    speaker.play();
    const int channel = backend.audio().playLog().back().channel;
    EXPECT_FLOAT_EQ(backend.audio().playLog().back().volume, 0.6f);
    speaker.setVolume(0.2f);
    // No frame has run since the change, so it must reach the device within setVolume itself.
    EXPECT_FLOAT_EQ(backend.audio().channelVolume(channel), 0.2f);
}

TEST_F(AudioTest, ASourceWithoutAClipDoesNothingAndEachSourceHasItsChannel) {
    AudioPlayer& silent = source("Silent");
    silent.play();
    EXPECT_FALSE(silent.isPlaying());
    EXPECT_TRUE(backend.audio().playLog().empty());

    const auto clip = AudioClip::load("Sounds/Deal.wav");
    AudioPlayer& voice = source("Voice");
    voice.clip = clip;
    voice.setVolume(0.5f);
    voice.play();
    // Copied while the original is playing, since only then can the copy show that it doesn't take
    // over the playing state.
    SceneObject& copy = scene().instantiate(voice.sceneObject(), nullptr);
    AudioPlayer& echo = *copy.findComponent<AudioPlayer>();
    EXPECT_FALSE(echo.isPlaying()) << "a copy has the settings, not the sound";
    EXPECT_EQ(echo.clip, clip);
    EXPECT_FLOAT_EQ(echo.volume(), 0.5f);
    echo.play();
    ASSERT_EQ(backend.audio().playLog().size(), 2u);
    EXPECT_NE(backend.audio().playLog()[0].channel, backend.audio().playLog()[1].channel);

    // After the next frame the voice reference must not be used, so the check goes through the
    // device and the channel number in the play log.
    voice.sceneObject().destroy();
    frames(1);
    EXPECT_FALSE(backend.audio().isPlaying(backend.audio().playLog()[0].channel))
        << "its object's end stops it";
    // Only one frame has passed since the copy started, so its clip can't have run out by itself.
    EXPECT_TRUE(echo.isPlaying());
}

}  // namespace
