// Decoding whole: what a clip kept for the whole run holds.
#include "backend/sdl/SoundDecoder.h"

#include <gtest/gtest.h>

#include <fstream>

#include "backend/sdl/VorbisEncoding.h"
#include "engine/audio/AudioTestSupport.h"
#include "support/TempDir.h"

using namespace engine;

namespace {

// The voice lines are mono at 22.05 kHz, converted to the device's 44.1 kHz stereo: the
// conversion needs several times the result's room, which the clip must not keep.
TEST(SoundDecoderTest, AConvertedClipHoldsNoMoreMemoryThanItsSamples) {
    testing_support::TempDir folder;
    SDL_AudioSpec device{};
    device.freq = 44100;
    device.format = AUDIO_S16SYS;
    device.channels = 2;
    const std::pair<std::string, std::string> files[] = {
        {"voice.ogg", testing_support::oggVorbisTone(1.0, 22050, 1)},
        {"voice.wav", audio_test::wavOfLength(1.0)},
    };
    for (const auto& [name, bytes] : files) {
        std::ofstream(folder.path() / name, std::ios::binary) << bytes;
        std::string error;
        const auto samples = SoundDecoder::decode((folder.path() / name).string(), device, error);
        ASSERT_TRUE(samples) << name << ": " << error;
        EXPECT_NEAR(static_cast<double>(samples->size()), 44100.0 * 4, 44100.0 * 4 * 0.01) << name;
        EXPECT_EQ(samples->capacity(), samples->size()) << name;
    }
}

}  // namespace
