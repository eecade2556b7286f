// A picture turned and mirrored on the processor, for the software renderer: its own textured
// triangles sample without smoothing and blend pixel by pixel in a slow generic routine.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

#include "render/CanvasSpace.h"
#include "render/SdlHandles.h"

namespace engine {

struct Turn {
    PixelRect quad;      // where the picture lies before it turns, in output pixels
    SDL_FPoint pivot;    // what it turns about, in output pixels
    float rotation = 0;  // degrees, counter-clockwise on screen
    bool mirrorX = false;
    bool mirrorY = false;
};

// The disc about a picture's centre that holds every pixel of it that shows: a round picture
// (a sunburst) turned covers much less than its turned square.
struct Reach {
    SDL_FPoint centre;  // in output pixels, after the turn
    float radius = 0;   // in output pixels, with the smoothing's margin
    // Within this many output pixels of the centre it shows nothing (a ring's middle, where
    // the card below shows through), the smoothing's margin taken off; 0 for none.
    float hollow = 0;

    // How far from its centre `argb` (SDL_PIXELFORMAT_ARGB8888) shows anything, in texels.
    static float of(SDL_Surface* argb);
    // How near its centre it first shows anything, in texels (0 when it shows at the centre).
    static float hollowOf(SDL_Surface* argb);
    // Where that disc lies for a picture `width` x `height` texels placed by `turn`, and
    // its empty middle of `hollowTexels` (see hollowOf).
    static Reach placed(const Turn& turn, int width, int height, float texels,
                        float hollowTexels = 0);
    // The pixels it touches.
    PixelRect bounds() const;
};

// Which blocks of a picture's texels show anything, so that turning it reads none of the empty
// ones (between a sunburst's rays): a sample whose top-left texel is (x, y) belongs to block
// ((x + 1) / kSide, (y + 1) / kSide), which counts as showing when any texel such a sample
// reads has some cover.
struct Occupancy {
    static constexpr int kSide = 4;
    int columns = 0;
    std::vector<std::uint8_t> shows;

    // Of `argb` (SDL_PIXELFORMAT_ARGB8888, premultiplied or not: only the cover counts);
    // empty, every sample taken, when its pixels cannot be read.
    static Occupancy of(SDL_Surface* argb);
    // Whether the sample whose top-left texel is (x, y), from (-1, -1), may read cover.
    bool mayShow(int x, int y) const {
        return shows.empty() ||
               shows[static_cast<std::size_t>((y + 1) / kSide * columns + (x + 1) / kSide)] != 0;
    }
};

class TurnedPicture {
  public:
    // `argb` (SDL_PIXELFORMAT_ARGB8888) with its colours multiplied by their cover, as
    // `resample` takes it; null when out of memory.
    static SurfacePtr premultiplied(SDL_Surface* argb);
    // Writes the pixels of `area` (output pixels) of `source` (premultiplied, see above)
    // placed by `turn`, smoothed, into `out` (plain ARGB8888 rows of `pitch` bytes);
    // pixels the picture does not reach are clear, and so are all beyond `reach` and within
    // its hollow, which are not sampled, and those whose texels `occupancy` (of `source`, or
    // null) says show nothing.
    static void resample(SDL_Surface* source, const Turn& turn, const Reach& reach,
                         const PixelRect& area, void* out, int pitch,
                         const Occupancy* occupancy = nullptr);
    // The same samples blended over the pixels of `area` in `out` (32-bit rows of `pitch`
    // bytes, red, green and blue where ARGB8888 has them), as SDL blends the resampled
    // picture there, to the bit; the pixels it leaves clear are not touched.
    static void blendOver(SDL_Surface* source, const Turn& turn, const Reach& reach,
                          const PixelRect& area, void* out, int pitch,
                          const Occupancy* occupancy = nullptr);
};

}  // namespace engine
