// Mixing the sound channels: each channel's clip at its volume, once or looping, added with
// clipping, and a channel's clip ending or stopping without touching the others.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <vector>

#include "backend/sdl/ChannelMixer.h"
#include "backend/sdl/VorbisEncoding.h"
#include "support/TempDir.h"

using namespace engine;

namespace {

// Packs the samples as bytes in the machine's own order, which is what AUDIO_S16SYS means: three
// values make six bytes.
Samples clipOf(const std::vector<Sint16>& values) {
    std::vector<Uint8> bytes(values.size() * sizeof(Sint16));
    // An empty vector may hand out a null pointer, which memcpy must not be given even for zero
    // bytes.
    if (!values.empty())
        std::memcpy(bytes.data(), values.data(), bytes.size());
    return std::make_shared<const std::vector<Uint8>>(std::move(bytes));
}

// The next `count` samples of the mix.
std::vector<Sint16> next(ChannelMixer& mixer, std::size_t count) {
    // mix() counts in bytes and a sample has two, so the buffer is twice as long as the count.
    std::vector<Uint8> bytes(count * sizeof(Sint16), 0xAB);  // not silence: mix must clear it
    mixer.mix(bytes.data(), static_cast<int>(bytes.size()));
    std::vector<Sint16> values(count);
    std::memcpy(values.data(), bytes.data(), bytes.size());
    return values;
}

using Mix = std::vector<Sint16>;

class ChannelMixerTest : public ::testing::Test {
  protected:
    // The mixer is declared before the channels because their initialisers call it. Clips need no
    // conversion, as they are in the mixer's format.
    ChannelMixer mixer{AUDIO_S16SYS};
    int first = mixer.addChannel();
    int second = mixer.addChannel();
};

TEST_F(ChannelMixerTest, AClipPlaysOnceThenItsChannelFallsSilent) {
    EXPECT_EQ(next(mixer, 3), (Mix{0, 0, 0})) << "no clip yet";
    ASSERT_TRUE(mixer.play(first, clipOf({100, 200, 300}), SDL_MIX_MAXVOLUME, false));
    EXPECT_TRUE(mixer.isPlaying(first));
    // The first read stops inside the clip, which keeps the channel playing. The second takes the
    // one sample left and must fill the other two places with silence.
    EXPECT_EQ(next(mixer, 2), (Mix{100, 200}));
    EXPECT_TRUE(mixer.isPlaying(first));
    EXPECT_EQ(next(mixer, 3), (Mix{300, 0, 0})) << "silence after the clip's end";
    EXPECT_FALSE(mixer.isPlaying(first));
}

TEST_F(ChannelMixerTest, ALoopingClipWrapsWithinOneBufferAndPlaysOn) {
    mixer.play(first, clipOf({1, 2, 3}), SDL_MIX_MAXVOLUME, true);
    // Seven samples from a clip of three are two full rounds and one more sample, so the next read
    // continues with 2. It ends exactly at the clip's end, where a looping channel still counts as
    // playing.
    EXPECT_EQ(next(mixer, 7), (Mix{1, 2, 3, 1, 2, 3, 1}));
    EXPECT_EQ(next(mixer, 2), (Mix{2, 3}));
    EXPECT_TRUE(mixer.isPlaying(first));
}

TEST_F(ChannelMixerTest, ChannelsAddAtTheirOwnVolumesAndClip) {
    mixer.play(first, clipOf({1000, 30000, -30000}), SDL_MIX_MAXVOLUME / 2, false);
    mixer.play(second, clipOf({1000, 30000, -30000}), SDL_MIX_MAXVOLUME, false);
    // Half volume turns 1000 into 500, and 500 + 1000 is 1500. The louder samples add up to 45000
    // and -45000, which are held at the limits of 16 bits instead of wrapping round.
    EXPECT_EQ(next(mixer, 3), (Mix{1500, 32767, -32768}));
    mixer.play(first, clipOf({1000}), SDL_MIX_MAXVOLUME, false);
    // The second channel's clip ended with the read above, so the silence shows that the new
    // volume reached the clip already playing on the first.
    mixer.setVolume(first, 0);
    EXPECT_EQ(next(mixer, 1), (Mix{0})) << "a volume applies to what is playing";
}

TEST_F(ChannelMixerTest, PlayingAgainRestartsAndStoppingSilencesOnlyThatChannel) {
    mixer.play(first, clipOf({1, 2, 3, 4}), SDL_MIX_MAXVOLUME, false);
    mixer.play(second, clipOf({10, 10, 10, 10, 10, 10}), SDL_MIX_MAXVOLUME, false);
    EXPECT_EQ(next(mixer, 2), (Mix{11, 12}));
    // Playing replaces what the channel had and starts at sample 0, so the mix is 1 + 10 again.
    // The second channel keeps its place: three of its six samples are used by now, leaving enough
    // for the last read.
    mixer.play(first, clipOf({1, 2, 3, 4}), SDL_MIX_MAXVOLUME, false);
    EXPECT_EQ(next(mixer, 1), (Mix{11})) << "from the start again";
    mixer.stop(first);
    EXPECT_FALSE(mixer.isPlaying(first));
    EXPECT_TRUE(mixer.isPlaying(second));
    EXPECT_EQ(next(mixer, 2), (Mix{10, 10}));
}

TEST_F(ChannelMixerTest, WhatHasNoChannelOrNoSoundIsRefused) {
    // One past the last channel and a negative number are the two nearest wrong indexes. Stopping
    // or setting the volume of such a channel must do nothing, which the silent read at the end
    // confirms.
    EXPECT_FALSE(mixer.play(second + 1, clipOf({1}), SDL_MIX_MAXVOLUME, false));
    EXPECT_FALSE(mixer.play(-1, clipOf({1}), SDL_MIX_MAXVOLUME, false));
    mixer.play(first, clipOf({}), SDL_MIX_MAXVOLUME, true);  // would loop for ever on nothing
    EXPECT_FALSE(mixer.isPlaying(first));
    EXPECT_FALSE(mixer.isPlaying(second + 1));
    mixer.stop(-1);
    mixer.setVolume(99, 10);
    EXPECT_EQ(next(mixer, 2), (Mix{0, 0}));
}

}  // namespace

// The music's channel: a stream mixed as it decodes, beside a clip, until its end.
class StreamingMixerTest : public ChannelMixerTest {
  protected:
    // The folder is a member so that the file outlasts the streams opened from it within the test.
    testing_support::TempDir folder;
    SDL_AudioSpec device{};

    std::unique_ptr<SoundStream> tone(double seconds) {
        // The device has the tone's own rate and channel count, so the number of decoded samples
        // follows from the length alone.
        device.freq = 44100;
        device.format = AUDIO_S16SYS;
        device.channels = 2;
        const auto file = folder.path() / "tone.ogg";
        // The stream object is a temporary, so the file is flushed and closed at the end of this
        // statement, before it is opened for decoding.
        std::ofstream(file, std::ios::binary) << testing_support::oggVorbisTone(seconds, 44100, 2);
        std::string error;
        return SoundStream::open(file.string(), device, error);
    }
};

TEST_F(StreamingMixerTest, AStreamIsMixedBesideAClipAtItsVolumeUntilItEnds) {
    auto stream = tone(0.1);
    ASSERT_TRUE(stream);
    // A second stream of the same tone is read directly, without the mixer, to learn what the mix
    // should contain.
    auto alone = tone(0.1);
    // A tenth of a second is 4410 frames of two samples. The 100 samples beyond them start as zero
    // and are expected to be silence after the stream's end.
    std::vector<Sint16> expected(4410 * 2 + 100);
    std::vector<Uint8> bytes(expected.size() * sizeof(Sint16));
    const std::size_t got = alone->read(bytes.data(), bytes.size(), false);
    std::memcpy(expected.data(), bytes.data(), got);
    ASSERT_TRUE(mixer.play(first, std::move(stream), SDL_MIX_MAXVOLUME, false));
    mixer.play(second, clipOf({7, 7}), SDL_MIX_MAXVOLUME, false);
    const Mix mixed = next(mixer, expected.size());
    // The clip has two samples, so it raises just the first two of the mix; from the third on, the
    // stream must come through unchanged.
    EXPECT_EQ(mixed[0], expected[0] + 7);
    EXPECT_EQ(mixed[1], expected[1] + 7);
    EXPECT_TRUE(std::equal(expected.begin() + 2, expected.end(), mixed.begin() + 2));
    EXPECT_FALSE(mixer.isPlaying(first)) << "the stream has ended";
    // Three times the expected length runs past the tone's end more than once, so a stream that
    // did not start over would have stopped.
    mixer.play(first, tone(0.1), SDL_MIX_MAXVOLUME, true);
    next(mixer, expected.size() * 3);
    EXPECT_TRUE(mixer.isPlaying(first)) << "a looping stream plays on";
    mixer.stop(first);
    EXPECT_FALSE(mixer.isPlaying(first));
}
