// Sound on SDL's dummy sound driver: clip lengths, channels, and files that are not sound.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <thread>

#include "backend/sdl/SdlAudio.h"
#include "backend/sdl/SoundDecoder.h"
#include "backend/sdl/VorbisEncoding.h"
#include "engine/audio/AudioTestSupport.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

using namespace engine;

namespace {

TEST(SdlAudioLengthTest, IsTheBytesOverTheOutputsByteRate) {
    EXPECT_DOUBLE_EQ(SdlAudio::lengthOf(176400, 44100, AUDIO_S16LSB, 2), 1.0);
    EXPECT_DOUBLE_EQ(SdlAudio::lengthOf(96000, 48000, AUDIO_F32LSB, 1), 0.5);
    EXPECT_DOUBLE_EQ(SdlAudio::lengthOf(1000, 0, AUDIO_S16LSB, 2), 0.0) << "no device format";
}

class SdlAudioTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // No sound card in CI: the dummy driver plays in real time without one.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        audio = std::make_unique<SdlAudio>();
        ASSERT_TRUE(audio->open());
    }
    // The desktop backend ends SDL after its parts; here the test does.
    void TearDown() override {
        audio.reset();
        SDL_Quit();
    }
    std::string write(const char* name, const std::string& bytes) {
        const auto file = folder.path() / name;
        std::ofstream(file, std::ios::binary) << bytes;
        return file.string();
    }
    std::string writeWav(const char* name, double seconds) {
        return write(name, audio_test::wavOfLength(seconds));
    }
    testing_support::TempDir folder;
    std::unique_ptr<SdlAudio> audio;
};

TEST_F(SdlAudioTest, AClipKnowsItsLengthInTheDevicesFormat) {
    const AudioClipInfo clip = audio->loadClip(writeWav("half.wav", 0.5));
    EXPECT_GE(clip.id, 0);
    EXPECT_NEAR(clip.lengthSeconds, 0.5, 0.005) << "resampled from 8 kHz mono";
}

// Voice lines and music come as Ogg Vorbis.
TEST_F(SdlAudioTest, AnOggVorbisClipKnowsItsLength) {
    const AudioClipInfo mono =
        audio->loadClip(write("mono.ogg", testing_support::oggVorbisTone(0.5, 22050, 1)));
    EXPECT_GE(mono.id, 0);
    EXPECT_NEAR(mono.lengthSeconds, 0.5, 0.005) << "resampled from 22.05 kHz mono";
    const AudioClipInfo stereo =
        audio->loadClip(write("stereo.ogg", testing_support::oggVorbisTone(2.25, 48000, 2)));
    EXPECT_GE(stereo.id, 0);
    EXPECT_NEAR(stereo.lengthSeconds, 2.25, 0.005) << "resampled from 48 kHz stereo";
}

TEST_F(SdlAudioTest, EachChannelPlaysAndStopsOnItsOwn) {
    const AudioClipInfo clip = audio->loadClip(writeWav("long.wav", 30));
    const int first = audio->openChannel();
    const int second = audio->openChannel();
    EXPECT_NE(first, second);
    audio->play(first, clip.id, 0.5f, false);
    audio->play(second, clip.id, 1.0f, true);
    EXPECT_TRUE(audio->isPlaying(first));
    EXPECT_TRUE(audio->isPlaying(second));
    audio->stop(first);
    EXPECT_FALSE(audio->isPlaying(first));
    EXPECT_TRUE(audio->isPlaying(second)) << "stopping one channel leaves the other";
}

// The mixer is loaded on a thread once the first frame is out; audio sources made before that
// (by the scene) already hold their channels.
TEST_F(SdlAudioTest, ChannelsTakenBeforeTheMixerIsLoadedPlay) {
    audio = std::make_unique<SdlAudio>();
    const int first = audio->openChannel();
    const int second = audio->openChannel();
    audio->startInBackground();
    const int third = audio->openChannel();
    const AudioClipInfo clip = audio->loadClip(writeWav("long.wav", 30));
    for (int channel : {first, second, third}) {
        audio->play(channel, clip.id, 1.0f, false);
        EXPECT_TRUE(audio->isPlaying(channel)) << channel;
    }
}

// The music streams: each play decodes the file afresh on its own channel, beside the clips.
TEST_F(SdlAudioTest, AStreamPlaysOnItsChannelBesideTheClipsAndEachPlayHasItsOwn) {
    const AudioClipInfo stream =
        audio->loadStream(write("music.ogg", testing_support::oggVorbisTone(30, 44100, 2)));
    ASSERT_GE(stream.id, 0);
    EXPECT_NEAR(stream.lengthSeconds, 30.0, 0.005);
    const AudioClipInfo clip = audio->loadClip(writeWav("voice.wav", 30));
    const int music = audio->openChannel();
    const int voice = audio->openChannel();
    const int other = audio->openChannel();
    audio->play(music, stream.id, 0.3f, true);
    audio->play(voice, clip.id, 1.0f, false);
    audio->play(other, stream.id, 1.0f, false);
    for (int channel : {music, voice, other})
        EXPECT_TRUE(audio->isPlaying(channel)) << channel;
    audio->setVolume(music, 0.1f);
    audio->stop(other);
    EXPECT_TRUE(audio->isPlaying(music)) << "stopping one stream leaves the other";
    audio->play(music, clip.id, 0.3f, false);
    EXPECT_TRUE(audio->isPlaying(music)) << "a clip in place of the stream";
}

TEST_F(SdlAudioTest, AStreamOfAWaveFileIsDecodedWhole) {
    const AudioClipInfo stream = audio->loadStream(writeWav("music.wav", 2));
    ASSERT_GE(stream.id, 0);
    EXPECT_NEAR(stream.lengthSeconds, 2.0, 0.005);
}

TEST_F(SdlAudioTest, WhatCannotBePlayedIsRefusedWithoutHarm) {
    testing_support::LogCapture log;
    EXPECT_EQ(audio->loadClip((folder.path() / "missing.wav").string()).id, -1);
    std::ofstream(folder.path() / "text.wav") << "not a sound";
    EXPECT_EQ(audio->loadClip((folder.path() / "text.wav").string()).id, -1);
    EXPECT_EQ(audio->loadStream((folder.path() / "missing.ogg").string()).id, -1);
    EXPECT_EQ(log.lines().size(), 3u);
    const int channel = audio->openChannel();
    audio->play(channel, 99, 1.0f, false);     // no such clip
    audio->play(channel + 5, 0, 1.0f, false);  // no such channel
    EXPECT_FALSE(audio->isPlaying(channel));
    EXPECT_FALSE(audio->isPlaying(channel + 5));
    EXPECT_FALSE(audio->isPlaying(-1));
}

TEST_F(SdlAudioTest, DamagedOggVorbisIsRefusedWithALogLineNamingIt) {
    const std::string tone = testing_support::oggVorbisTone(0.5, 22050, 1);
    for (const std::string& bytes : {
             tone.substr(0, 60),                             // cut inside the first page
             tone.substr(0, 4) + std::string(4000, '\x55'),  // only the capture pattern left
             audio_test::oggPage(0, 1, 0, "\x01notvorbis"),  // Ogg of another codec
         }) {
        testing_support::LogCapture log;
        const std::string file = write("damaged.ogg", bytes);
        EXPECT_EQ(audio->loadClip(file).id, -1);
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_NE(log.lines()[0].text.find(file), std::string::npos);
    }
}

}  // namespace

namespace {

// The desktop's first frame comes before the sound: a clip loaded on the loading thread waits
// for it, while the game's own thread is never held.
TEST_F(SdlAudioTest, HeldLoadsFromOtherThreadsWaitForTheFirstFrame) {
    audio = std::make_unique<SdlAudio>();
    audio->holdLoadsUntilFirstFrame();
    const std::string file = writeWav("voice.wav", 0.5);
    EXPECT_GE(audio->loadClip(file).id, 0) << "the holding thread loads at once";
    std::atomic<bool> loaded{false};
    std::thread loader([&] {
        audio->loadClip(file);
        loaded = true;
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_FALSE(loaded) << "held until the first frame";
    audio->firstFrameShown();
    loader.join();
    EXPECT_TRUE(loaded);
}

}  // namespace

namespace {

// Context switches of the sound device's thread so far (SDL names it SDLAudioP and the device's
// number): each is a wake-up, for a chunk to mix or a timer; -1 when there is no such thread.
long long mixingThreadWakeUps() {
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
        std::string name;
        std::getline(std::ifstream(task.path() / "comm"), name);
        if (name.rfind("SDLAudioP", 0) != 0)
            continue;
        long long total = 0;
        std::ifstream status(task.path() / "status");
        for (std::string line; std::getline(status, line);)
            if (line.find("voluntary_ctxt_switches:") != std::string::npos)
                total += std::stoll(line.substr(line.find(':') + 1));
        return total;
    }
    return -1;
}

// The device's thread may still be on its way when the first play returns, on a busy machine.
long long mixingThreadWakeUpsOnceStarted() {
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    long long wakeUps = mixingThreadWakeUps();
    while (wakeUps < 0 && std::chrono::steady_clock::now() < limit) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        wakeUps = mixingThreadWakeUps();
    }
    return wakeUps;
}

long long wakeUpsOver(std::chrono::milliseconds span) {
    const long long before = mixingThreadWakeUps();
    std::this_thread::sleep_for(span);
    return mixingThreadWakeUps() - before;
}

// Asleep, the device's thread waits without a timer and the channels hold their places: a clip
// of half a second, asleep for a whole one, still plays on wake and ends soon after.
TEST_F(SdlAudioTest, AsleepNothingWakesForTheSoundAndItGoesOnWhereItWas) {
    const AudioClipInfo clip = audio->loadClip(writeWav("short.wav", 0.5));
    const int channel = audio->openChannel();
    audio->play(channel, clip.id, 1.0f, false);
    ASSERT_GE(mixingThreadWakeUpsOnceStarted(), 0);
    EXPECT_GT(wakeUpsOver(std::chrono::milliseconds(200)), 4) << "a chunk every 23 ms";
    audio->sleep();
    EXPECT_LE(wakeUpsOver(std::chrono::milliseconds(1000)), 1);
    EXPECT_TRUE(audio->isPlaying(channel)) << "held where it was";
    audio->wake();
    EXPECT_GT(wakeUpsOver(std::chrono::milliseconds(200)), 4) << "mixing again";
    std::this_thread::sleep_for(std::chrono::milliseconds(600));
    EXPECT_FALSE(audio->isPlaying(channel)) << "the rest of the clip played out";
}

// A device that was never needed is not opened by sleep or wake; a device asleep at the end is
// closed all the same.
TEST_F(SdlAudioTest, SleepLeavesAnUnstartedDeviceAloneAndAnAsleepOneCloses) {
    audio = std::make_unique<SdlAudio>();
    audio->sleep();
    audio->wake();
    EXPECT_EQ(mixingThreadWakeUps(), -1) << "no device thread";
    ASSERT_TRUE(audio->open());
    audio->sleep();
    audio.reset();
    EXPECT_EQ(mixingThreadWakeUps(), -1) << "closed, its thread ended";
}

// A browser's device opens only on the page's thread: made so, the device is open when the
// constructor returns, where the desktop's opens only once a sound needs it.
TEST_F(SdlAudioTest, OpenedNowTheDeviceIsOpenWhenMade) {
    audio.reset();
    SDL_Quit();
    audio = std::make_unique<SdlAudio>(SdlAudio::Opening::Now);
    EXPECT_NE(SDL_WasInit(SDL_INIT_AUDIO), 0u);
    EXPECT_NE(mixingThreadWakeUpsOnceStarted(), -1) << "the device's thread runs";
    EXPECT_TRUE(audio->open());

    audio.reset();
    SDL_Quit();
    audio = std::make_unique<SdlAudio>();
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u) << "the desktop's waits to be needed";
}

}  // namespace

namespace {

// What reaches the process's standard error (descriptor 2, where alsa-lib writes) while `work`
// runs.
template <class Work>
std::string standardErrorOf(Work work) {
    testing_support::TempDir folder;
    const auto file = folder.path() / "stderr";
    std::fflush(stderr);
    const int saved = dup(2);
    FILE* into = std::fopen(file.c_str(), "w");
    dup2(fileno(into), 2);
    work();
    std::fflush(stderr);
    dup2(saved, 2);
    close(saved);
    std::fclose(into);
    std::ifstream in(file);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// SDL's own choice of driver, which comes to ALSA where there is no sound server: without a
// sound card (as in CI) the opening fails, only the game's own warning says so, and the silent
// device plays instead.
TEST(SdlAudioWithoutACardTest, OnlyTheGamesOneLineSaysThereIsNoSoundDevice) {
    const std::string chosen = std::getenv("SDL_AUDIODRIVER") ? std::getenv("SDL_AUDIODRIVER") : "";
    unsetenv("SDL_AUDIODRIVER");
    testing_support::LogCapture log;
    bool open = false;
    const std::string printed = standardErrorOf([&open] {
        {
            SdlAudio audio;
            open = audio.open();
        }
        SDL_Quit();
    });
    if (!chosen.empty())
        setenv("SDL_AUDIODRIVER", chosen.c_str(), 1);
    EXPECT_TRUE(open);
    EXPECT_EQ(printed.find("ALSA lib"), std::string::npos) << printed;
    if (!log.mentions("no sound device"))
        GTEST_SKIP() << "this machine has a sound card";
    EXPECT_EQ(log.lines().size(), 1u);
}

}  // namespace

namespace {

// Her voice lines are Ogg Vorbis: kept as the file's bytes, a fraction of their samples, and
// decoded as a play starts, so that the play is under way at once, in the frame that asked.
TEST_F(SdlAudioTest, AnOggVorbisClipIsKeptCompressedAndPlaysAtOnce) {
    const std::string tone = testing_support::oggVorbisTone(2.0, 22050, 1);
    const AudioClipInfo clip = audio->loadClip(write("voice.ogg", tone));
    ASSERT_GE(clip.id, 0);
    EXPECT_NEAR(clip.lengthSeconds, 2.0, 0.005);
    EXPECT_EQ(audio->heldBytes(), tone.size()) << "decoded it would be " << 2 * 44100 * 4;
    const int channel = audio->openChannel();
    audio->play(channel, clip.id, 1.0f, false);
    EXPECT_TRUE(audio->isPlaying(channel));
    EXPECT_EQ(audio->heldBytes(), tone.size()) << "the play's samples go with the play";
}

// SDL's disk driver writes the mix to a file as it plays, in real time: at full volume over
// silence, a compressed clip's play is its whole decoding, sample for sample, unbroken.
TEST(SdlAudioOnDiskTest, ACompressedClipPlaysTheSamplesOfItsWholeDecoding) {
    testing_support::TempDir folder;
    const auto output = folder.path() / "mix.raw";
    const std::string chosen = std::getenv("SDL_AUDIODRIVER") ? std::getenv("SDL_AUDIODRIVER") : "";
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", output.c_str(), 1);
    const std::string file = (folder.path() / "voice.ogg").string();
    std::ofstream(file, std::ios::binary) << testing_support::oggVorbisTone(0.4, 22050, 1);
    {
        SdlAudio audio;
        ASSERT_TRUE(audio.open());
        const AudioClipInfo clip = audio.loadClip(file);
        const int channel = audio.openChannel();
        audio.play(channel, clip.id, 1.0f, false);
        while (audio.isPlaying(channel))
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    SDL_Quit();
    if (chosen.empty())
        unsetenv("SDL_AUDIODRIVER");
    else
        setenv("SDL_AUDIODRIVER", chosen.c_str(), 1);
    SDL_AudioSpec device{};
    device.freq = 44100;
    device.format = AUDIO_S16SYS;
    device.channels = 2;
    std::string error;
    const auto whole = SoundDecoder::decode(file, device, error);
    ASSERT_TRUE(whole) << error;
    std::ifstream in(output, std::ios::binary);
    const std::vector<Uint8> mix{std::istreambuf_iterator<char>(in),
                                 std::istreambuf_iterator<char>()};
    ASSERT_GT(mix.size(), whole->size());
    EXPECT_NE(std::search(mix.begin(), mix.end(), whole->begin(), whole->end()), mix.end());
}

}  // namespace
