// The 47 voice clips as the game names them: each name in Unicode NFD resolves to its asset,
// which loads as a sound.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "character/VoiceManager.h"
#include "engine/audio/AudioClip.h"
#include "engine/resources/Resources.h"
#include "support/EngineFixture.h"

using brisko::VoiceManager;

namespace {

// The code points of a UTF-8 text.
std::vector<char32_t> codePoints(std::string_view text) {
    std::vector<char32_t> points;
    for (std::size_t i = 0; i < text.size();) {
        // Taken as unsigned, since a plain char may be negative for bytes from 0x80 up and would
        // then pass the one-byte test. The text has to be well-formed UTF-8, as the sequence
        // length comes from the lead byte alone.
        const auto lead = static_cast<unsigned char>(text[i]);
        const int length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        // The mask drops the length bits of the lead byte: 0x1F for two bytes, 0x0F for three,
        // 0x07 for four. For E3 82 99 the lead gives 3, then 0xC2, then 0x3099.
        char32_t point = length == 1 ? lead : lead & (0x3F >> (length - 1));
        for (int k = 1; k < length; ++k)
            point = (point << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        points.push_back(point);
        i += static_cast<std::size_t>(length);
    }
    return points;
}

// A kana with its voiced or semi-voiced mark written in one code point, as NFC writes it.
bool isComposedVoicedKana(char32_t c) {
    const char32_t base = c >= 0x30A0 ? c - 0x60 : c;  // katakana onto hiragana
    // Plain and voiced kana alternate here, with the voiced ones on even code points. The small
    // tsu at 0x3063 shifts the pairs, so the next range has them on odd ones.
    if (base >= 0x304C && base <= 0x3062)
        return base % 2 == 0;
    if (base >= 0x3065 && base <= 0x3069)
        return base % 2 == 1;
    // This row goes in threes, counted from the first voiced kana: voiced, semi-voiced, then the
    // next plain one, which is remainder 2.
    if (base >= 0x3070 && base <= 0x307D)
        return (base - 0x3070) % 3 != 2;
    return c == 0x3094 || c == 0x309E || c == 0x30F4 || c == 0x30FE || (c >= 0x30F7 && c <= 0x30FA);
}

TEST(VoiceClipsTest, TheNamesAreDecomposedExactlyWhereAKanaIsVoiced) {
    // The values whose names must hold the combining voiced mark; the check below works both ways,
    // so an extra mark fails as well.
    const std::set<int> voiced{4, 7, 18, 21, 22, 23, 26, 29};
    std::set<std::string_view> distinct;
    for (int value = 0; value < VoiceManager::AudioKindCount; ++value) {
        const auto name = VoiceManager::nameOf(static_cast<VoiceManager::AudioKind>(value));
        distinct.insert(name);
        const auto points = codePoints(name);
        const bool marked = std::find(points.begin(), points.end(), U'\u3099') != points.end();
        EXPECT_EQ(marked, voiced.count(value) == 1) << value;
        for (char32_t c : points)
            EXPECT_FALSE(isComposedVoicedKana(c)) << value << " holds a composed kana";
    }
    EXPECT_EQ(distinct.size(), 47u);
}

class VoiceClipAssetsTest : public testing_support::EngineFixture {};

TEST_F(VoiceClipAssetsTest, EveryNameResolvesThroughResourcesAndLoads) {
    for (int value = 0; value < VoiceManager::AudioKindCount; ++value) {
        const std::string path =
            "Sounds/" +
            std::string(VoiceManager::nameOf(static_cast<VoiceManager::AudioKind>(value)));
        const auto file = engine::Resources::pathOf(path);
        EXPECT_TRUE(std::filesystem::is_regular_file(file)) << value << " " << file;
        const auto clip = engine::AudioClip::load(path);
        ASSERT_NE(clip, nullptr) << value;
        EXPECT_GT(clip->length(), 0.1) << value;
        EXPECT_LT(clip->length(), 10.0) << value;
    }
}

}  // namespace
