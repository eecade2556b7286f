// Where the paint under way draws: its scale, the area it may change, its clip; and what it did.
#pragma once

#include <SDL.h>

#include <cmath>
#include <cstddef>
#include <optional>

#include "engine/backend/DrawList.h"
#include "render/CanvasSpace.h"

namespace engine {

struct PaintPass {
    float scale = 1.0f;  // output pixels a canvas unit covers
    ShownArea shown;
    // The software renderer truncates scaled positions to whole pixels: half a pixel more
    // makes it land on the pixel we mean despite rounding in the division.
    float truncationBias = 0.0f;
    // The output pixels the paint under way may change, and how many items from the bottom
    // of the list it draws (fewer for the backdrop): one covered by an item beyond is drawn.
    PixelRect painting;
    std::size_t drawLimit = 0;
    // The clip of the area being painted, in logical units; none for the whole canvas.
    std::optional<SDL_Rect> areaClip;

    SDL_FRect units(PixelRect pixels) const {
        auto unit = [this](int value) {
            return (static_cast<float>(value) + (value < 0 ? -truncationBias : truncationBias)) /
                   scale;
        };
        return {unit(pixels.x), unit(pixels.y), unit(pixels.width), unit(pixels.height)};
    }
    // The shown area in output pixels, from its corner, as the paint under way measured it.
    PixelRect canvas;

    PixelRect canvasPixels() const { return canvas; }
};

// What the last paint did, for the tests and benchmarks that watch it.
struct PaintCounts {
    // How many items from the bottom the paint took from the kept backdrop rather than
    // drawing them (0: none).
    std::size_t fromBackdrop = 0;
    // How many pictures (or parts of one) it blended straight into the target's pixels.
    std::size_t blendedInPlace = 0;
    // How many of them were turned pictures.
    std::size_t turnedInPlace = 0;
};

}  // namespace engine
