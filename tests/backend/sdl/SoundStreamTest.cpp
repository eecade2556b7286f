// The music's stream: the same samples as the whole decoding, read in any pieces, and a loop
// that runs from the end straight into the start.
#include "backend/sdl/SoundStream.h"

#include <gtest/gtest.h>

#include <fstream>

#include "backend/sdl/SoundDecoder.h"
#include "backend/sdl/VorbisEncoding.h"
#include "support/TempDir.h"

using namespace engine;

namespace {

// Checks a stream opened on an Ogg Vorbis file against the decoding of the same file in one go. A
// test writes its file into the fixture's own temporary folder, opens it with the device format
// that SetUp fills in, and drains the stream through readAll, where a read shorter than the buffer
// marks the end. With looping on there is no such end, so the byte limit is what stops the
// reading.
class SoundStreamTest : public ::testing::Test {
  protected:
    testing_support::TempDir folder;
    SDL_AudioSpec device{};

    void SetUp() override {
        // 16-bit stereo makes 4 bytes a frame, so a second of sound is 44100 * 4 = 176400 bytes.
        // The conversion test below counts on that figure.
        device.freq = 44100;
        device.format = AUDIO_S16SYS;
        device.channels = 2;
    }
    std::string writeTone(double seconds, int rate, int channels) {
        const auto file = folder.path() / "tone.ogg";
        // The unnamed stream closes at the end of this statement, so the file is complete on disk
        // before its path is handed out.
        std::ofstream(file, std::ios::binary)
            << testing_support::oggVorbisTone(seconds, rate, channels);
        return file.string();
    }
    static std::vector<Uint8> readAll(SoundStream& stream, std::size_t piece, std::size_t limit,
                                      bool loop) {
        std::vector<Uint8> samples;
        std::vector<Uint8> buffer(piece);
        // The limit is checked between pieces only, so the result may run past it by up to one
        // piece less a byte.
        while (samples.size() < limit) {
            const std::size_t got = stream.read(buffer.data(), piece, loop);
            samples.insert(samples.end(), buffer.begin(), buffer.begin() + got);
            if (got < piece)
                break;
        }
        return samples;
    }
};

TEST_F(SoundStreamTest, StreamsTheSamplesOfTheWholeDecodingInAnyPieces) {
    const std::string file = writeTone(1.5, 44100, 2);
    std::string error;
    const auto whole = SoundDecoder::decode(file, device, error);
    ASSERT_TRUE(whole) << error;
    // 333 is no multiple of the 4-byte frame, so its reads stop inside a frame and the next one
    // must take up the rest.
    for (std::size_t piece : {std::size_t{4096}, std::size_t{1000}, std::size_t{333}}) {
        const auto stream = SoundStream::open(file, device, error);
        ASSERT_TRUE(stream) << error;
        EXPECT_NEAR(stream->length(), 1.5, 0.001);
        // The limit is twice the expected size, so that a stream running on past its end shows up
        // as extra bytes instead of being cut to fit.
        EXPECT_EQ(readAll(*stream, piece, whole->size() * 2, false), *whole) << piece;
    }
}

TEST_F(SoundStreamTest, ALoopGoesFromTheEndStraightIntoTheStart) {
    const std::string file = writeTone(0.5, 44100, 2);
    std::string error;
    const auto whole = SoundDecoder::decode(file, device, error);
    ASSERT_TRUE(whole) << error;
    const auto stream = SoundStream::open(file, device, error);
    ASSERT_TRUE(stream);
    const auto looped = readAll(*stream, 4096, whole->size() * 3, true);
    // Must hold before the comparison below, which reads three whole lengths out of `looped`.
    ASSERT_GE(looped.size(), whole->size() * 3);
    // Bytes lost or added at a seam would shift the runs after it, so comparing each run at its
    // exact offset checks both seams.
    for (std::size_t run = 0; run < 3; ++run)
        EXPECT_TRUE(std::equal(whole->begin(), whole->end(),
                               looped.begin() + static_cast<std::ptrdiff_t>(run * whole->size())))
            << "run " << run;
}

TEST_F(SoundStreamTest, AnotherFormatIsConvertedToTheDevicesOnTheWay) {
    const std::string file = writeTone(1.0, 22050, 1);
    std::string error;
    const auto stream = SoundStream::open(file, device, error);
    ASSERT_TRUE(stream) << error;
    // The limit of 16777216 bytes is about 95 s of device sound, so a one-second tone ends by
    // itself long before it.
    const auto once = readAll(*stream, 4096, 1 << 24, false);
    const double seconds = static_cast<double>(once.size()) / (44100 * 4);
    EXPECT_NEAR(seconds, 1.0, 0.02);
    const auto again = SoundStream::open(file, device, error);
    EXPECT_GE(readAll(*again, 4096, once.size() * 2, true).size(), once.size() * 2)
        << "looping plays on";
}

TEST_F(SoundStreamTest, WhatIsNotOggVorbisIsRefusedWithAReason) {
    std::string error;
    EXPECT_FALSE(SoundStream::open((folder.path() / "missing.ogg").string(), device, error));
    EXPECT_FALSE(error.empty());
    // Starts with the four bytes that open a real Ogg page, so a look at those alone is not enough
    // to refuse it.
    std::ofstream(folder.path() / "text.ogg") << "OggS but nothing more";
    error.clear();
    EXPECT_FALSE(SoundStream::open((folder.path() / "text.ogg").string(), device, error));
    EXPECT_EQ(error, "not an Ogg Vorbis file");
}

}  // namespace
