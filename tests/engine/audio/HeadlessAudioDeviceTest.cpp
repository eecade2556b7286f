// The headless sound device: clip lengths from file headers, and clips playing in virtual time.
#include <gtest/gtest.h>

#include "AudioTestSupport.h"
#include "backend/headless/HeadlessAudio.h"
#include "backend/headless/HeadlessClock.h"

using namespace engine;
using namespace audio_test;

namespace {

struct LengthCase {
    const char* what;
    std::string bytes;
    double seconds;  // -1: the file is refused
};

// One device loads all the cases from the same path, overwritten each time. A length remembered by
// path would therefore show up as a wrong result, and as the name has no extension, the format
// must be told from the bytes.
void expectLengths(const std::vector<LengthCase>& cases) {
    TempFolder folder("headless-audio");
    HeadlessClock clock;
    HeadlessAudio device{clock};
    for (const auto& c : cases) {
        const std::string file = folder.write("clip", c.bytes);
        // A new capture for each case, because the path is the same throughout and an earlier
        // refusal would otherwise satisfy the check.
        testing_support::LogCapture log;
        const AudioClipInfo info = device.loadClip(file);
        if (c.seconds < 0) {
            EXPECT_EQ(info.id, -1) << c.what;
            EXPECT_TRUE(log.mentions(file)) << c.what << ": the log names the file";
        } else {
            EXPECT_GE(info.id, 0) << c.what;
            EXPECT_DOUBLE_EQ(info.lengthSeconds, c.seconds) << c.what;
        }
    }
}

TEST(HeadlessAudioDeviceTest, WavLengthIsTheDataSizeOverTheByteRate) {
    const std::string second(16000, '\0');  // 8 kHz, 16-bit mono
    // Length is data bytes over bytes per second. Stereo: 44100 / (44100 * 2 * 2) = 0.25. Float:
    // 16000 / (8000 * 4) = 0.5. The three bytes of the LIST chunk are followed by a padding byte,
    // which has to be skipped to find the data. With a declared size of 0xFFFFFFFF, the 16000
    // bytes really there count, giving 1.0.
    expectLengths({
        {"mono PCM", wavOfLength(1.5), 1.5},
        {"stereo 44.1 kHz",
         wav({fmtChunk(1, 2, 44100, 16), chunk("data", std::string(44100, '\0'))}), 0.25},
        {"32-bit float", wav({fmtChunk(3, 1, 8000, 32), chunk("data", second)}), 0.5},
        {"an odd-sized chunk before the data",
         wav({fmtChunk(1, 1, 8000, 16), chunk("LIST", "abc"), chunk("data", second)}), 1.0},
        {"a data size left open by a streaming writer",
         wav({fmtChunk(1, 1, 8000, 16), "data" + le(0xFFFFFFFF, 4) + second}), 1.0},
        {"compressed", wav({fmtChunk(0x55, 1, 8000, 0), chunk("data", second)}), -1},
        {"data before its format", wav({chunk("data", second), fmtChunk(1, 1, 8000, 16)}), -1},
        {"a RIFF file of another kind", "RIFF" + le(4, 4) + "AVI ", -1},
        {"cut off in the header", "RIFF", -1},
        {"neither WAVE nor Ogg", "ID3\x03", -1},
    });
}

TEST(HeadlessAudioDeviceTest, OggVorbisLengthIsTheLastGranuleOverTheSampleRate) {
    // The stream has serial number 7; pages with another serial belong to a different stream and
    // don't count towards its length.
    const std::string ident = oggPage(0, 7, 0, vorbisIdentification(44100));
    const std::string comments = oggPage(0, 7, 1, "\x03vorbis");
    const std::string audio = oggPage(44100, 7, 2, std::string(600, 'a'));
    // The last usable granule counts: 66150 / 44100 = 1.5. A granule with all bits set means that
    // no packet ends on the page, so the search falls back to 44100, which gives 1.0. The page cut
    // short has a 28-byte header and 4 bytes of body; with only 30 bytes left it is ignored,
    // otherwise the result would be 2.0. A rate of 0 would mean dividing by zero.
    expectLengths({
        {"three pages", ident + comments + audio + oggPage(66150, 7, 3, "b"), 1.5},
        {"a last page on which no packet ends",
         ident + audio + oggPage(~std::uint64_t{0}, 7, 3, std::string(300, 'c')), 1.0},
        {"another stream's page last", ident + audio + oggPage(999999, 8, 0, "d"), 1.0},
        {"a last page cut short", ident + audio + oggPage(88200, 7, 3, "eeee").substr(0, 30), 1.0},
        {"a 22.05 kHz stream",
         oggPage(0, 1, 0, vorbisIdentification(22050)) + oggPage(11025, 1, 1, "f"), 0.5},
        {"Opus, not Vorbis", oggPage(0, 7, 0, "OpusHead" + std::string(11, '\0')), -1},
        {"a sample rate of 0", oggPage(0, 7, 0, vorbisIdentification(0)), -1},
    });
}

TEST(HeadlessAudioDeviceTest, AMissingFileIsRefusedWithALogLineNamingIt) {
    HeadlessClock clock;
    HeadlessAudio device{clock};
    testing_support::LogCapture log;
    EXPECT_EQ(device.loadClip("/nonexistent/Sounds/voice.wav").id, -1);
    EXPECT_TRUE(log.mentions("/nonexistent/Sounds/voice.wav"));
}

// The order of the members matters, as they are initialised from top to bottom: the device needs
// the clock, the file needs the folder, and the clip needs both the device and the file.
class VirtualPlaybackTest : public ::testing::Test {
  protected:
    TempFolder folder{"headless-play"};
    HeadlessClock clock;
    HeadlessAudio device{clock};
    std::string file = folder.writeWav("one-second.wav", 1.0);
    int clip = device.loadClip(file).id;

    // Moves virtual time on by count sixtieths of a second; no real time has to pass.
    void ticks(int count) {
        for (int i = 0; i < count; ++i)
            clock.tick();
    }
};

TEST_F(VirtualPlaybackTest, AClipPlaysForItsLengthOnTheHeadlessClock) {
    const int channel = device.openChannel();
    // Starting at 30 / 60 = 0.5 s shows that the length is measured from the start of the clip and
    // not from zero.
    ticks(30);
    device.play(channel, clip, 0.8f, false);
    ticks(59);
    EXPECT_TRUE(device.isPlaying(channel));
    ticks(1);
    EXPECT_FALSE(device.isPlaying(channel)) << "one second after it started, at 1.5 s";

    ASSERT_EQ(device.playLog().size(), 1u);
    const auto& played = device.playLog()[0];
    EXPECT_EQ(played.channel, channel);
    EXPECT_EQ(played.clipPath, file);
    EXPECT_FLOAT_EQ(played.volume, 0.8f);
    EXPECT_DOUBLE_EQ(played.startTime, 0.5);
    EXPECT_FALSE(played.loop);
}

TEST_F(VirtualPlaybackTest, ALoopPlaysUntilStoppedAndChannelsAreIndependent) {
    const int music = device.openChannel();
    const int voice = device.openChannel();
    EXPECT_NE(music, voice);
    device.play(music, clip, 1.0f, true);
    device.play(voice, clip, 1.0f, false);
    // Ten seconds: the voice ended long ago by itself, while the loop has gone round many times.
    ticks(600);
    EXPECT_TRUE(device.isPlaying(music));
    EXPECT_FALSE(device.isPlaying(voice));
    device.setVolume(music, 0.3f);
    EXPECT_FLOAT_EQ(device.channelVolume(music), 0.3f);
    device.stop(music);
    EXPECT_FALSE(device.isPlaying(music));

    // No tick passes between start and stop, so only the stop can have ended the clip. It also
    // shows that a channel whose clip has ended can be used again.
    device.play(voice, clip, 1.0f, false);
    device.stop(voice);
    EXPECT_FALSE(device.isPlaying(voice)) << "a clip stopped before its end";
}

// A run of millions of frames plays clips all the time: the log must not grow with them.
TEST_F(VirtualPlaybackTest, ThePlayLogKeepsOnlyTheLatestStarts) {
    const int channel = device.openChannel();
    // Three full lengths plus 7, so the log is overrun several times and the last start doesn't
    // fall on a multiple of its length.
    const std::size_t plays = HeadlessAudio::kPlayLogLength * 3 + 7;
    for (std::size_t i = 0; i < plays; ++i) {
        // The volume carries the number of the start, i / plays, and the tick that follows puts
        // start i at i / 60 s. Both identify an entry in the checks below.
        device.play(channel, clip, static_cast<float>(i) / plays, false);
        ticks(1);
    }
    const auto& log = device.playLog();
    ASSERT_EQ(log.size(), HeadlessAudio::kPlayLogLength);
    EXPECT_FLOAT_EQ(log.back().volume, static_cast<float>(plays - 1) / plays) << "the newest last";
    // The starts count from 0, so the oldest one left is number 2 * kPlayLogLength + 7.
    const std::size_t oldestKept = plays - HeadlessAudio::kPlayLogLength;
    EXPECT_FLOAT_EQ(log.front().volume, static_cast<float>(oldestKept) / plays);
    EXPECT_DOUBLE_EQ(log.front().startTime, static_cast<double>(oldestKept) / 60);
}

TEST_F(VirtualPlaybackTest, PlayingOnAnUnknownChannelOrClipIsIgnored) {
    testing_support::LogCapture log;
    const int channel = device.openChannel();
    // One channel is open and one clip is loaded, so the next number up is unknown in both cases.
    // The third call uses -1, the id that loadClip returns for a refused file.
    device.play(channel + 1, clip, 1.0f, false);
    device.play(channel, clip + 1, 1.0f, false);
    device.play(channel, -1, 1.0f, false);
    EXPECT_FALSE(device.isPlaying(channel));
    EXPECT_FALSE(device.isPlaying(-1));
    EXPECT_TRUE(device.playLog().empty());
    // One line for each ignored play; asking about channel -1 answers false and logs nothing.
    EXPECT_EQ(log.lines().size(), 3u);
}

}  // namespace
