// Tinting and blending a row at a time, four pixels at once where the processor can.
#include "render/BlendOver.h"

namespace engine {
namespace {

#if defined(__SSE2__)
// Four pixels' channels times the tint's, over 255, rounded down: x / 255 is x * 0x8081 >> 23
// for every product of two bytes.
__m128i tintFour(__m128i pixels, __m128i tint) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i byOver255 = _mm_set1_epi16(static_cast<short>(0x8081));
    auto half = [&](__m128i channels) {
        return _mm_srli_epi16(_mm_mulhi_epu16(_mm_mullo_epi16(channels, tint), byOver255), 7);
    };
    return _mm_packus_epi16(half(_mm_unpacklo_epi8(pixels, zero)),
                            half(_mm_unpackhi_epi8(pixels, zero)));
}

// Untinted, the texels are blended as they are, and four opaque ones replace the pixels.
template <bool kTinted>
void tintedRow(const std::uint32_t* from, std::uint32_t* to, int width, __m128i tint) {
    const __m128i alpha = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    const __m128i zero = _mm_setzero_si128();
    auto tinted = [&](__m128i pixels) { return kTinted ? tintFour(pixels, tint) : pixels; };
    int x = 0;
    for (; x + 4 <= width; x += 4) {
        const __m128i pixels = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + x));
        const __m128i covers = _mm_and_si128(pixels, alpha);
        // Clear texels leave the pixels below as they are (most of a part's corners).
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(covers, zero)) == 0xFFFF)
            continue;
        auto* at = reinterpret_cast<__m128i*>(to + x);
        if (!kTinted && _mm_movemask_epi8(_mm_cmpeq_epi32(covers, alpha)) == 0xFFFF)
            _mm_storeu_si128(at, pixels);
        else
            _mm_storeu_si128(at, BlendOver::four(tinted(pixels), _mm_loadu_si128(at)));
    }
    for (; x < width; ++x) {
        const __m128i pixel = tinted(_mm_cvtsi32_si128(static_cast<int>(from[x])));
        to[x] = BlendOver::one(static_cast<std::uint32_t>(_mm_cvtsi128_si32(pixel)), to[x]);
    }
}
#else
void tintedRow(const std::uint32_t* from, std::uint32_t* to, int width, SDL_Color tint) {
    for (int x = 0; x < width; ++x)
        to[x] = BlendOver::one(BlendOver::tintOne(from[x], tint), to[x]);
}
#endif

}  // namespace

void BlendOver::tinted(const void* from, int fromPitch, int width, int height, SDL_Color tint,
                       void* out, int outPitch) {
#if defined(__SSE2__)
    const __m128i by =
        _mm_set_epi16(tint.a, tint.r, tint.g, tint.b, tint.a, tint.r, tint.g, tint.b);
    const bool white = tint.r == 0xFF && tint.g == 0xFF && tint.b == 0xFF && tint.a == 0xFF;
    auto* row = white ? tintedRow<false> : tintedRow<true>;
#else
    const SDL_Color by = tint;
    auto* row = tintedRow;
#endif
    for (int y = 0; y < height; ++y)
        row(rowOf(from, fromPitch, y), rowOf(out, outPitch, y), width, by);
}

}  // namespace engine
