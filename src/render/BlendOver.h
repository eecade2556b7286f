// Pixels blended over a 32-bit surface as SDL blits a picture with per-pixel alpha onto one of
// the same channel order (its MMX routine), to the bit: what lets a picture be blended straight
// into the target's pixels without changing one of them.
#pragma once

#include <SDL.h>

#include <cstddef>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine {

class BlendOver {
  public:
    // Row `row` of 32-bit pixels in rows of `pitch` bytes.
    static std::uint32_t* rowOf(void* pixels, int pitch, int row) {
        return reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(pixels) +
                                                static_cast<std::ptrdiff_t>(row) * pitch);
    }
    static const std::uint32_t* rowOf(const void* pixels, int pitch, int row) {
        return rowOf(const_cast<void*>(pixels), pitch, row);
    }

    // `pixel` (ARGB) with each colour and the cover multiplied by `tint`'s, rounded down, as
    // SDL 2.26 tints a copy.
    static std::uint32_t tintOne(std::uint32_t pixel, SDL_Color tint) {
        auto times = [pixel](int shift, std::uint32_t by) {
            return ((pixel >> shift) & 0xFF) * by / 255 << shift;
        };
        return times(24, tint.a) | times(16, tint.r) | times(8, tint.g) | times(0, tint.b);
    }

#if defined(__SSE2__)
    // `pixels` (four ARGB pixels, plain colours) over `below`: each channel
    // c * a / 256 + below * (255 - a) / 256, both rounded down; the cover, counted as 255,
    // likewise; a clear pixel leaves `below` as it is, an opaque one replaces it.
    static __m128i four(__m128i pixels, __m128i below) {
        const __m128i zero = _mm_setzero_si128();
        const __m128i full = _mm_set1_epi16(0xFF);
        const __m128i coverWeight = _mm_set_epi16(0xFF, 0, 0, 0, 0xFF, 0, 0, 0);
        auto pair = [&](__m128i channels, __m128i under) {
            const __m128i cover = _mm_shufflehi_epi16(_mm_shufflelo_epi16(channels, 0xFF), 0xFF);
            const __m128i weights = _mm_or_si128(cover, coverWeight);
            return _mm_add_epi16(
                _mm_srli_epi16(_mm_mullo_epi16(channels, weights), 8),
                _mm_srli_epi16(_mm_mullo_epi16(under, _mm_xor_si128(cover, full)), 8));
        };
        const __m128i blended =
            _mm_packus_epi16(pair(_mm_unpacklo_epi8(pixels, zero), _mm_unpacklo_epi8(below, zero)),
                             pair(_mm_unpackhi_epi8(pixels, zero), _mm_unpackhi_epi8(below, zero)));
        const __m128i alpha = _mm_set1_epi32(static_cast<int>(0xFF000000u));
        const __m128i covers = _mm_and_si128(pixels, alpha);
        const __m128i clear = _mm_cmpeq_epi32(covers, zero);
        const __m128i opaque = _mm_cmpeq_epi32(covers, alpha);
        return _mm_or_si128(
            _mm_or_si128(_mm_and_si128(clear, below), _mm_and_si128(opaque, pixels)),
            _mm_andnot_si128(_mm_or_si128(clear, opaque), blended));
    }

    // One pixel of that.
    static std::uint32_t one(std::uint32_t pixel, std::uint32_t below) {
        return static_cast<std::uint32_t>(
            _mm_cvtsi128_si32(four(_mm_cvtsi32_si128(static_cast<int>(pixel)),
                                   _mm_cvtsi32_si128(static_cast<int>(below)))));
    }
#else
    // `pixel` (ARGB, plain colours) over `below`: each channel
    // c * a / 256 + below * (255 - a) / 256, both rounded down; the cover, counted as 255,
    // likewise; a clear pixel leaves `below` as it is, an opaque one replaces it.
    static std::uint32_t one(std::uint32_t pixel, std::uint32_t below) {
        const std::uint32_t a = pixel >> 24;
        if (a == 0)
            return below;
        if (a == 0xFF)
            return pixel;
        const std::uint32_t keep = 0xFF - a;
        auto part = [&](int shift, std::uint32_t weight) {
            return (((pixel >> shift) & 0xFF) * weight >> 8) +
                   (((below >> shift) & 0xFF) * keep >> 8);
        };
        return part(24, 0xFF) << 24 | part(16, a) << 16 | part(8, a) << 8 | part(0, a);
    }
#endif

    // `width` x `height` pixels from `from` (ARGB8888, plain colours, rows of `fromPitch`
    // bytes) with their colours and cover multiplied by `tint` as SDL 2.26 tints a copy
    // (rounded down; white leaves them as they are), blended over as many in `out` (rows of
    // `outPitch` bytes).
    static void tinted(const void* from, int fromPitch, int width, int height, SDL_Color tint,
                       void* out, int outPitch);
};

}  // namespace engine
