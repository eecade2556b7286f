// Inverse mapping: each output pixel's centre is turned back into the picture and sampled
// bilinearly. Texel positions are 16.16 fixed point and linear in the output pixel: each is
// worked out exactly from its own place, so a part of the picture painted again matches the
// whole to the bit.
#include "render/TurnedPicture.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "render/BlendOver.h"

namespace engine {
namespace {

constexpr int kFraction = 16;
constexpr std::int64_t kOne = std::int64_t{1} << kFraction;

std::int64_t fixed(double value) {
    return std::llround(value * static_cast<double>(kOne));
}

#if !defined(__SSE2__)
// One over each cover in 8.16 fixed point, to take premultiplied colours back to plain ones.
struct Unpremultiply {
    std::uint32_t inverse[256];
    constexpr Unpremultiply() : inverse{} {
        for (std::uint32_t a = 1; a < 256; ++a)
            inverse[a] = (255u << 16) / a;
    }
    std::uint32_t operator()(std::uint32_t pixel) const {
        const std::uint32_t a = pixel >> 24;
        if (a == 0xFF || a == 0)
            return pixel;
        auto channel = [&](int shift) {
            const std::uint32_t c = (((pixel >> shift) & 0xFF) * inverse[a] + (1u << 15)) >> 16;
            return std::min(c, 255u) << shift;
        };
        return a << 24 | channel(16) | channel(8) | channel(0);
    }
};
constexpr Unpremultiply kUnpremultiply;

// `a` towards `b` by f/256, two channels in each half of a 32-bit word.
std::uint32_t lerp(std::uint32_t a, std::uint32_t b, std::uint32_t f) {
    const std::uint32_t keep = 256 - f;
    const std::uint32_t rb = (((a & 0x00FF00FF) * keep + (b & 0x00FF00FF) * f) >> 8) & 0x00FF00FF;
    const std::uint32_t ag =
        (((a >> 8) & 0x00FF00FF) * keep + ((b >> 8) & 0x00FF00FF) * f) & 0xFF00FF00;
    return rb | ag;
}

// The four texels weighted by fx/256 across and fy/256 down, in plain colours.
std::uint32_t blend(std::uint32_t topLeft, std::uint32_t topRight, std::uint32_t bottomLeft,
                    std::uint32_t bottomRight, std::uint32_t fx, std::uint32_t fy) {
    return kUnpremultiply(lerp(lerp(topLeft, topRight, fx), lerp(bottomLeft, bottomRight, fx), fy));
}
#endif

// The texel place's step from one output pixel to the next along a row; with SSE2 also its
// offsets at the next four pixels, in 32 bits (they wrap as the places do).
struct InteriorSteps {
    std::int64_t u;
    std::int64_t v;
#if defined(__SSE2__)
    __m128i uOffsets;
    __m128i vOffsets;

    InteriorSteps(std::int64_t du, std::int64_t dv)
        : u(du), v(dv), uOffsets(offsets(du)), vOffsets(offsets(dv)) {}

    static __m128i offsets(std::int64_t step) {
        const auto low = static_cast<std::uint32_t>(step);
        return _mm_set_epi32(static_cast<int>(3 * low), static_cast<int>(2 * low),
                             static_cast<int>(low), 0);
    }
#else
    InteriorSteps(std::int64_t du, std::int64_t dv) : u(du), v(dv) {}
#endif
};

// Premultiplied texels, so that smoothing weights colours by their cover and soft edges keep
// no dark fringe.
struct Sampler {
    const std::uint8_t* pixels;
    int pitch;
    int width;
    int height;

    const std::uint32_t* row(int y) const {
        return reinterpret_cast<const std::uint32_t*>(pixels +
                                                      static_cast<std::ptrdiff_t>(y) * pitch);
    }
    std::uint32_t at(int x, int y) const {
        if (x < 0 || y < 0 || x >= width || y >= height)
            return 0;
        return row(y)[x];
    }

    // The texels around (u, v), fixed point with texel centres at whole numbers; plain colours.
    std::uint32_t bilinear(std::int64_t u, std::int64_t v) const {
        const int x = static_cast<int>(u >> kFraction);
        const int y = static_cast<int>(v >> kFraction);
        if (x >= 0 && y >= 0 && x + 1 < width && y + 1 < height)
            return inside(u, v);
        const std::uint32_t fx = static_cast<std::uint32_t>(u >> (kFraction - 8)) & 0xFF;
        const std::uint32_t fy = static_cast<std::uint32_t>(v >> (kFraction - 8)) & 0xFF;
#if defined(__SSE2__)
        return mixed(
            _mm_set_epi32(0, 0, static_cast<int>(at(x + 1, y)), static_cast<int>(at(x, y))),
            _mm_set_epi32(0, 0, static_cast<int>(at(x + 1, y + 1)), static_cast<int>(at(x, y + 1))),
            fx, fy);
#else
        return mixed(at(x, y), at(x + 1, y), at(x, y + 1), at(x + 1, y + 1), fx, fy);
#endif
    }

    // The same for a sample whose four texels all lie in the picture.
    std::uint32_t inside(std::int64_t u, std::int64_t v) const {
        const int x = static_cast<int>(u >> kFraction);
        const int y = static_cast<int>(v >> kFraction);
        const std::uint32_t fx = static_cast<std::uint32_t>(u >> (kFraction - 8)) & 0xFF;
        const std::uint32_t fy = static_cast<std::uint32_t>(v >> (kFraction - 8)) & 0xFF;
        const std::uint32_t* top = row(y) + x;
        const std::uint32_t* bottom = row(y + 1) + x;
#if defined(__SSE2__)
        return mixed(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(top)),
                     _mm_loadl_epi64(reinterpret_cast<const __m128i*>(bottom)), fx, fy);
#else
        return mixed(top[0], top[1], bottom[0], bottom[1], fx, fy);
#endif
    }

#if defined(__SSE2__)
    // Four samples along a row from (u, v), `step` apart, whose texels all lie in the picture;
    // each the same to the bit as `inside` gives it.
    __m128i insideFour(std::int64_t u, std::int64_t v, const InteriorSteps& step) const {
        // Inside the picture the places fit 32 bits, and so do their differences.
        const __m128i fraction = _mm_set1_epi32(0xFF);
        auto fractions = [&](std::int64_t first, __m128i offsets) {
            const __m128i places =
                _mm_add_epi32(_mm_set1_epi32(static_cast<std::int32_t>(first)), offsets);
            return _mm_and_si128(_mm_srli_epi32(places, 8), fraction);
        };
        const __m128i fx = fractions(u, step.uOffsets);
        const __m128i fy = fractions(v, step.vOffsets);
        // The texels' pairs of each sample, left in the low half.
        __m128i top[4];
        __m128i bottom[4];
        for (int i = 0; i < 4; ++i, u += step.u, v += step.v) {
            const std::uint32_t* above =
                row(static_cast<int>(v >> kFraction)) + static_cast<int>(u >> kFraction);
            top[i] = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(above));
            bottom[i] = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(
                reinterpret_cast<const std::uint8_t*>(above) + pitch));
        }
        return plainFour(mixedPair(top, bottom, fx, fy, 0), mixedPair(top, bottom, fx, fy, 2));
    }

    // Samples `first` and `first + 1` of four, their texels weighted by fx/256 across and fy/256
    // down: ((left * (256 - fx) + right * fx) >> 8) along both rows, then the same between the
    // rows; premultiplied, a 16-bit lane a channel (products and sums stay below 65,536).
    static __m128i mixedPair(const __m128i* top, const __m128i* bottom, __m128i fx, __m128i fy,
                             int first) {
        const __m128i zero = _mm_setzero_si128();
        const __m128i full = _mm_set1_epi16(256);
        // The sample's weight in each of its four lanes: 32-bit lanes first, second to 16 bits.
        auto spread = [&](__m128i lanes) {
            const __m128i words = _mm_packs_epi32(lanes, lanes);
            const __m128i pairs = _mm_unpacklo_epi16(words, words);
            return first == 0 ? _mm_unpacklo_epi32(pairs, pairs) : _mm_unpackhi_epi32(pairs, pairs);
        };
        const __m128i across = spread(fx);
        const __m128i down = spread(fy);
        auto row = [&](const __m128i* pairs) {
            // Left texels of both samples, then the right ones.
            const __m128 both =
                _mm_castsi128_ps(_mm_unpacklo_epi64(pairs[first], pairs[first + 1]));
            const __m128i ordered =
                _mm_castps_si128(_mm_shuffle_ps(both, both, _MM_SHUFFLE(3, 1, 2, 0)));
            const __m128i lefts = _mm_unpacklo_epi8(ordered, zero);
            const __m128i rights = _mm_unpackhi_epi8(ordered, zero);
            return _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(lefts, _mm_sub_epi16(full, across)),
                                                _mm_mullo_epi16(rights, across)),
                                  8);
        };
        return _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(row(top), _mm_sub_epi16(full, down)),
                                            _mm_mullo_epi16(row(bottom), down)),
                              8);
    }

    // Four premultiplied samples, two in each argument, back to plain ARGB: each colour times
    // 255 over the cover, rounded; the cover stays.
    static __m128i plainFour(__m128i low, __m128i high) {
        const __m128i zero = _mm_setzero_si128();
        const __m128i premultiplied = _mm_packus_epi16(low, high);
        const __m128i alpha = _mm_set1_epi32(static_cast<int>(0xFF000000u));
        const __m128i covers = _mm_srli_epi32(premultiplied, 24);
        // 255 over each cover; no cover has no colour, and any factor keeps it 0.
        const __m128 factors = _mm_div_ps(
            _mm_set1_ps(255.0f), _mm_cvtepi32_ps(_mm_max_epi16(covers, _mm_set1_epi32(1))));
        const __m128 half = _mm_set1_ps(0.5f);
        auto plain = [&](__m128i channels, __m128 factor) {
            return _mm_cvttps_epi32(
                _mm_add_ps(_mm_mul_ps(_mm_cvtepi32_ps(channels), factor), half));
        };
        const __m128i first = plain(_mm_unpacklo_epi16(low, zero),
                                    _mm_shuffle_ps(factors, factors, _MM_SHUFFLE(0, 0, 0, 0)));
        const __m128i second = plain(_mm_unpackhi_epi16(low, zero),
                                     _mm_shuffle_ps(factors, factors, _MM_SHUFFLE(1, 1, 1, 1)));
        const __m128i third = plain(_mm_unpacklo_epi16(high, zero),
                                    _mm_shuffle_ps(factors, factors, _MM_SHUFFLE(2, 2, 2, 2)));
        const __m128i fourth = plain(_mm_unpackhi_epi16(high, zero),
                                     _mm_shuffle_ps(factors, factors, _MM_SHUFFLE(3, 3, 3, 3)));
        const __m128i colours =
            _mm_packus_epi16(_mm_packs_epi32(first, second), _mm_packs_epi32(third, fourth));
        // The cover as it was.
        return _mm_or_si128(_mm_andnot_si128(alpha, colours), _mm_and_si128(alpha, premultiplied));
    }

    // One sample, `top` and `bottom` holding the left texel in their low 32 bits and the right
    // one above, worked out as the first of a pair.
    static std::uint32_t mixed(__m128i top, __m128i bottom, std::uint32_t fx, std::uint32_t fy) {
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_or_si128(top, bottom), _mm_setzero_si128())) ==
            0xFFFF)
            return 0;  // between the rays of a sunburst, beside a card
        const __m128i tops[] = {top, top};
        const __m128i bottoms[] = {bottom, bottom};
        const __m128i pair = mixedPair(tops, bottoms, _mm_set1_epi32(static_cast<int>(fx)),
                                       _mm_set1_epi32(static_cast<int>(fy)), 0);
        return static_cast<std::uint32_t>(_mm_cvtsi128_si32(plainFour(pair, pair)));
    }
#else
    static std::uint32_t mixed(std::uint32_t topLeft, std::uint32_t topRight,
                               std::uint32_t bottomLeft, std::uint32_t bottomRight,
                               std::uint32_t fx, std::uint32_t fy) {
        if ((topLeft | topRight | bottomLeft | bottomRight) == 0)
            return 0;  // between the rays of a sunburst, beside a card
        return blend(topLeft, topRight, bottomLeft, bottomRight, fx, fy);
    }
#endif
};

// The columns of row `y` within `reach`, clipped to `area`: [first, last).
std::pair<int, int> columnsWithin(const Reach& reach, const PixelRect& area, int y) {
    const float dy = static_cast<float>(y) + 0.5f - reach.centre.y;
    const float squared = reach.radius * reach.radius - dy * dy;
    if (squared <= 0)
        return {area.x, area.x};
    const float half = std::sqrt(squared);
    const int end = area.x + area.width;
    // Both within the area, also for a disc wholly beside it.
    const int first =
        std::clamp(static_cast<int>(std::ceil(reach.centre.x - half - 0.5f)), area.x, end);
    const int last =
        std::clamp(static_cast<int>(std::floor(reach.centre.x + half - 0.5f)) + 1, first, end);
    return {first, last};
}

// The columns x of [from, to) where lowest <= start + x * step < end: one run, since the value
// moves one way along the row. Worked out in floating point, then each end made exact.
std::pair<int, int> columnsWhere(std::int64_t start, std::int64_t step, std::int64_t lowest,
                                 std::int64_t end, int from, int to) {
    auto holds = [&](int x) {
        const std::int64_t value = start + std::int64_t{x} * step;
        return value >= lowest && value < end;
    };
    if (step == 0)
        return holds(from) ? std::pair{from, to} : std::pair{from, from};
    double low = static_cast<double>(lowest - start) / static_cast<double>(step);
    double high = static_cast<double>(end - start) / static_cast<double>(step);
    if (step < 0)
        std::swap(low, high);
    int first = static_cast<int>(
        std::clamp(std::floor(low), static_cast<double>(from), static_cast<double>(to)));
    int last = static_cast<int>(
        std::clamp(std::ceil(high) + 1.0, static_cast<double>(first), static_cast<double>(to)));
    while (first < last && !holds(first))
        ++first;
    while (last > first && !holds(last - 1))
        --last;
    return {first, last};
}

// The columns of row `y` whose pixels lie wholly within the reach's hollow, clipped to
// [first, last): [from, to), empty (from == to) where the row misses it.
std::pair<int, int> hollowColumns(const Reach& reach, int first, int last, int y) {
    // The pixel's farthest corner counts: its centre plus half a diagonal.
    const float inner = reach.hollow - 0.71f;
    const float dy = static_cast<float>(y) + 0.5f - reach.centre.y;
    const float squared = inner * inner - dy * dy;
    if (inner <= 0 || squared <= 0)
        return {first, first};
    const float half = std::sqrt(squared);
    const int from =
        std::clamp(static_cast<int>(std::ceil(reach.centre.x - half - 0.5f)), first, last);
    const int to =
        std::clamp(static_cast<int>(std::floor(reach.centre.x + half - 0.5f)) + 1, from, last);
    return {from, to};
}

// A turned picture is read across its rows, in an order the processor's own look-ahead does not
// follow, and after the sleep between frames little of it is still in the cache: asking for all
// of its lines up front lets the loads overlap instead of each waiting in turn.
void askForTexels(const SDL_Surface* source) {
    constexpr std::ptrdiff_t kCacheLine = 64;
    const auto* bytes = static_cast<const char*>(source->pixels);
    const std::ptrdiff_t size = static_cast<std::ptrdiff_t>(source->pitch) * source->h;
    for (std::ptrdiff_t at = 0; at < size; at += kCacheLine)
        __builtin_prefetch(bytes + at);
}

// Samples `count` pixels of row `row` from `column` on, the first at texel place (u, v), each
// with all four of its texels in the picture, into `target` (see sampleArea). A sample whose
// block shows nothing is clear: its texels are.
template <class Target>
void sampleInterior(const Sampler& sampler, const Occupancy& blocks, const Target& target, int row,
                    int column, int count, std::int64_t u, std::int64_t v,
                    const InteriorSteps& step) {
    auto mayShow = [&](int k) {
        return blocks.mayShow(static_cast<int>((u + k * step.u) >> kFraction),
                              static_cast<int>((v + k * step.v) >> kFraction));
    };
    const int end = column + count;
#if defined(__SSE2__)
    for (; column + 4 <= end; column += 4, u += 4 * step.u, v += 4 * step.v) {
        if (mayShow(0) || mayShow(1) || mayShow(2) || mayShow(3))
            target.putFour(row, column, sampler.insideFour(u, v, step));
        else
            target.clear(row, column, column + 4);
    }
#endif
    for (; column < end; ++column, u += step.u, v += step.v)
        target.put(row, column, mayShow(0) ? sampler.inside(u, v) : 0);
}

// Walks the output pixels of `area` for `resample` and `blendOver`: `target.put(row, column,
// pixel)` takes each sample in plain colours, `target.putFour(row, column, pixels)` four side by
// side, and `target.clear(row, from, to)` the columns of a row left unsampled (beyond the reach,
// in its hollow, or where the occupancy says the texels show nothing, also as pixel 0); rows and
// columns counted from the area's corner.
template <class Target>
void sampleArea(SDL_Surface* source, const Turn& turn, const Reach& reach, const PixelRect& area,
                const Occupancy* occupancy, const Target& target) {
    static const Occupancy everywhere;
    const Occupancy& blocks = occupancy ? *occupancy : everywhere;
    if (SDL_LockSurface(source) != 0)
        return;
    const Sampler sampler{static_cast<const std::uint8_t*>(source->pixels), source->pitch,
                          source->w, source->h};
    askForTexels(source);
    const double radians = turn.rotation * std::numbers::pi / 180.0;
    const double c = std::cos(radians);
    const double s = std::sin(radians);
    // Texels per output pixel of the quad along its own axes, mirrored where asked, and the
    // quad's top-left corner in texels (its far corner when mirrored).
    const double perX = static_cast<double>(source->w) / turn.quad.width * (turn.mirrorX ? -1 : 1);
    const double perY = static_cast<double>(source->h) / turn.quad.height * (turn.mirrorY ? -1 : 1);
    const double originX = turn.mirrorX ? source->w : 0.0;
    const double originY = turn.mirrorY ? source->h : 0.0;
    // The centre of output pixel (x, y), turned back about the pivot, lies at
    // pivot + (dx c - dy s, dx s + dy c) in the quad, with (dx, dy) its offset from the pivot.
    const double px = turn.pivot.x;
    const double py = turn.pivot.y;
    auto texelU = [&](double x, double y) {
        const double dx = x + 0.5 - px, dy = y + 0.5 - py;
        return originX + (px - turn.quad.x + dx * c - dy * s) * perX - 0.5;
    };
    auto texelV = [&](double x, double y) {
        const double dx = x + 0.5 - px, dy = y + 0.5 - py;
        return originY + (py - turn.quad.y + dx * s + dy * c) * perY - 0.5;
    };
    const std::int64_t u0 = fixed(texelU(0, 0));
    const std::int64_t v0 = fixed(texelV(0, 0));
    const std::int64_t uStepX = fixed(c * perX), uStepY = fixed(-s * perX);
    const std::int64_t vStepX = fixed(s * perY), vStepY = fixed(c * perY);
    // Samples from here on touch at least one texel.
    const std::int64_t lowest = -kOne;
    const std::int64_t uEnd = static_cast<std::int64_t>(source->w) * kOne;
    const std::int64_t vEnd = static_cast<std::int64_t>(source->h) * kOne;
    // Samples before these have their texel to the right and the one below in the picture.
    const std::int64_t uInside = static_cast<std::int64_t>(source->w - 1) * kOne;
    const std::int64_t vInside = static_cast<std::int64_t>(source->h - 1) * kOne;
    const InteriorSteps steps(uStepX, vStepX);
    for (int row = 0; row < area.height; ++row) {
        const int y = area.y + row;
        const auto [first, last] = columnsWithin(reach, area, y);
        target.clear(row, 0, first - area.x);
        target.clear(row, last - area.x, area.width);
        // The hollow's columns, within [first, last): clear, not sampled.
        const auto [skipFrom, skipTo] = hollowColumns(reach, first, last, y);
        target.clear(row, skipFrom - area.x, skipTo - area.x);
        const std::int64_t uRow = u0 + std::int64_t{y} * uStepY;
        const std::int64_t vRow = v0 + std::int64_t{y} * vStepY;
        auto edge = [&](int from, int to) {
            std::int64_t u = uRow + from * uStepX;
            std::int64_t v = vRow + from * vStepX;
            for (int x = from; x < to; ++x, u += uStepX, v += vStepX)
                target.put(row, x - area.x,
                           u >= lowest && v >= lowest && u < uEnd && v < vEnd &&
                                   blocks.mayShow(static_cast<int>(u >> kFraction),
                                                  static_cast<int>(v >> kFraction))
                               ? sampler.bilinear(u, v)
                               : 0);
        };
        // Where all four texels of each sample lie in the picture, nothing needs checking.
        const std::pair<int, int> alongU = columnsWhere(uRow, uStepX, 0, uInside, first, last);
        const std::pair<int, int> interior =
            columnsWhere(vRow, vStepX, 0, vInside, alongU.first, alongU.second);
        auto sample = [&](int from, int to) {
            const int innerFrom = std::clamp(interior.first, from, to);
            const int innerTo = std::clamp(interior.second, innerFrom, to);
            edge(from, innerFrom);
            sampleInterior(sampler, blocks, target, row, innerFrom - area.x, innerTo - innerFrom,
                           uRow + innerFrom * uStepX, vRow + innerFrom * vStepX, steps);
            edge(innerTo, to);
        };
        sample(first, skipFrom);
        sample(skipTo, last);
    }
    SDL_UnlockSurface(source);
}

// Samples written into plain ARGB8888 rows, clear where unsampled.
struct WrittenSamples {
    void* out;
    int pitch;

    void put(int row, int column, std::uint32_t pixel) const {
        BlendOver::rowOf(out, pitch, row)[column] = pixel;
    }
#if defined(__SSE2__)
    void putFour(int row, int column, __m128i pixels) const {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(BlendOver::rowOf(out, pitch, row) + column),
                         pixels);
    }
#endif
    void clear(int row, int from, int to) const {
        std::uint32_t* line = BlendOver::rowOf(out, pitch, row);
        std::fill(line + from, line + to, 0u);
    }
};

// Samples blended over 32-bit rows; unsampled pixels are left as they are.
struct BlendedSamples {
    void* out;
    int pitch;

    void put(int row, int column, std::uint32_t pixel) const {
        std::uint32_t& below = BlendOver::rowOf(out, pitch, row)[column];
        below = BlendOver::one(pixel, below);
    }
#if defined(__SSE2__)
    void putFour(int row, int column, __m128i pixels) const {
        auto* at = reinterpret_cast<__m128i*>(BlendOver::rowOf(out, pitch, row) + column);
        _mm_storeu_si128(at, BlendOver::four(pixels, _mm_loadu_si128(at)));
    }
#endif
    void clear(int, int, int) const {}
};

}  // namespace

float Reach::of(SDL_Surface* argb) {
    if (SDL_LockSurface(argb) != 0)
        return std::hypot(static_cast<float>(argb->w), static_cast<float>(argb->h)) / 2;
    float farthest = 0;
    const float middleX = static_cast<float>(argb->w) / 2;
    const float middleY = static_cast<float>(argb->h) / 2;
    for (int y = 0; y < argb->h; ++y) {
        const auto* row =
            reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(argb->pixels) +
                                                   static_cast<std::ptrdiff_t>(y) * argb->pitch);
        // The outermost pixels of a row that show: the ones between are nearer.
        int left = 0;
        while (left < argb->w && (row[left] >> 24) == 0)
            ++left;
        if (left == argb->w)
            continue;
        int right = argb->w - 1;
        while (right > left && (row[right] >> 24) == 0)
            --right;
        const float dy = std::fabs(static_cast<float>(y) + 0.5f - middleY) + 0.5f;
        for (int x : {left, right}) {
            const float dx = std::fabs(static_cast<float>(x) + 0.5f - middleX) + 0.5f;
            farthest = std::max(farthest, std::hypot(dx, dy));
        }
    }
    SDL_UnlockSurface(argb);
    return farthest;
}

float Reach::hollowOf(SDL_Surface* argb) {
    if (SDL_LockSurface(argb) != 0)
        return 0;
    const float middleX = static_cast<float>(argb->w) / 2;
    const float middleY = static_cast<float>(argb->h) / 2;
    float nearest = std::hypot(middleX, middleY);
    for (int y = 0; y < argb->h; ++y) {
        const auto* row =
            reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(argb->pixels) +
                                                   static_cast<std::ptrdiff_t>(y) * argb->pitch);
        const float dy = std::fabs(static_cast<float>(y) + 0.5f - middleY);
        for (int x = 0; x < argb->w; ++x)
            if ((row[x] >> 24) != 0)
                nearest = std::min(
                    nearest, std::hypot(std::fabs(static_cast<float>(x) + 0.5f - middleX), dy));
    }
    SDL_UnlockSurface(argb);
    // A pixel is more than its centre.
    return std::max(0.0f, nearest - 1.0f);
}

Reach Reach::placed(const Turn& turn, int width, int height, float texels, float hollowTexels) {
    const float radians = turn.rotation * std::numbers::pi_v<float> / 180.0f;
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    const float dx =
        static_cast<float>(turn.quad.x) + static_cast<float>(turn.quad.width) / 2 - turn.pivot.x;
    const float dy =
        static_cast<float>(turn.quad.y) + static_cast<float>(turn.quad.height) / 2 - turn.pivot.y;
    const float perTexel =
        std::max(static_cast<float>(turn.quad.width) / static_cast<float>(width),
                 static_cast<float>(turn.quad.height) / static_cast<float>(height));
    const float leastPerTexel =
        std::min(static_cast<float>(turn.quad.width) / static_cast<float>(width),
                 static_cast<float>(turn.quad.height) / static_cast<float>(height));
    // Smoothing reaches up to a texel further, and a pixel is more than its centre.
    return {{turn.pivot.x + dx * c + dy * s, turn.pivot.y - dx * s + dy * c},
            (texels + 1.0f) * perTexel + 1.0f,
            std::max(0.0f, (hollowTexels - 2.0f) * leastPerTexel - 1.0f)};
}

PixelRect Reach::bounds() const {
    const int left = static_cast<int>(std::floor(centre.x - radius));
    const int top = static_cast<int>(std::floor(centre.y - radius));
    return {left, top, static_cast<int>(std::ceil(centre.x + radius)) - left,
            static_cast<int>(std::ceil(centre.y + radius)) - top};
}

Occupancy Occupancy::of(SDL_Surface* argb) {
    Occupancy made;
    if (SDL_LockSurface(argb) != 0)
        return made;
    made.columns = argb->w / kSide + 1;
    made.shows.assign(static_cast<std::size_t>(made.columns * (argb->h / kSide + 1)), 0);
    for (int y = 0; y < argb->h; ++y) {
        const auto* row =
            reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(argb->pixels) +
                                                   static_cast<std::ptrdiff_t>(y) * argb->pitch);
        for (int x = 0; x < argb->w; ++x) {
            if ((row[x] >> 24) == 0)
                continue;
            // Samples from (x - 1, y - 1) to (x, y) read this texel: one block or two each way.
            for (int by = y / kSide; by <= (y + 1) / kSide; ++by)
                for (int bx = x / kSide; bx <= (x + 1) / kSide; ++bx)
                    made.shows[static_cast<std::size_t>(by * made.columns + bx)] = 1;
        }
    }
    SDL_UnlockSurface(argb);
    return made;
}

SurfacePtr TurnedPicture::premultiplied(SDL_Surface* argb) {
    SurfacePtr copy(SDL_ConvertSurfaceFormat(argb, SDL_PIXELFORMAT_ARGB8888, 0));
    if (!copy || SDL_LockSurface(copy.get()) != 0)
        return nullptr;
    for (int y = 0; y < copy->h; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(copy->pixels) +
                                                     static_cast<std::ptrdiff_t>(y) * copy->pitch);
        for (int x = 0; x < copy->w; ++x) {
            const std::uint32_t a = row[x] >> 24;
            auto channel = [&](int shift) {
                return ((((row[x] >> shift) & 0xFF) * a + 127) / 255) << shift;
            };
            row[x] = a << 24 | channel(16) | channel(8) | channel(0);
        }
    }
    SDL_UnlockSurface(copy.get());
    return copy;
}

void TurnedPicture::resample(SDL_Surface* source, const Turn& turn, const Reach& reach,
                             const PixelRect& area, void* out, int pitch,
                             const Occupancy* occupancy) {
    sampleArea(source, turn, reach, area, occupancy, WrittenSamples{out, pitch});
}

void TurnedPicture::blendOver(SDL_Surface* source, const Turn& turn, const Reach& reach,
                              const PixelRect& area, void* out, int pitch,
                              const Occupancy* occupancy) {
    sampleArea(source, turn, reach, area, occupancy, BlendedSamples{out, pitch});
}

}  // namespace engine
