// The reference canvas in the window: letterboxing, and canvas units to and from the renderer's.
#pragma once

#include "engine/backend/DrawList.h"
#include "engine/core/Vec.h"

namespace engine {

struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    bool empty() const { return width <= 0 || height <= 0; }
    long long area() const { return empty() ? 0 : static_cast<long long>(width) * height; }
    bool overlaps(const PixelRect& other) const;
    // The smallest rect holding both; an empty one adds nothing.
    PixelRect united(const PixelRect& other) const;
    bool contains(const PixelRect& other) const {
        return other.x >= x && other.y >= y && other.x + other.width <= x + width &&
               other.y + other.height <= y + height;
    }
    // The pixels both hold; empty when they do not meet.
    PixelRect intersected(const PixelRect& other) const;
    // Larger by `by` on every side; an empty rect stays empty.
    PixelRect grown(int by) const {
        return empty() ? *this : PixelRect{x - by, y - by, width + 2 * by, height + 2 * by};
    }

    friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

// Where the shown area (the canvas unless widened) lands in an output of some pixel size, the
// way SDL_RenderSetLogicalSize puts it (without integer scaling): scaled to fit, centred, bars
// on two sides.
struct Letterbox {
    int outputWidth = 0;
    int outputHeight = 0;
    float scale = 1.0f;  // output pixels per canvas unit
    PixelRect viewport;  // the shown area, in output pixels

    static Letterbox fit(int outputWidth, int outputHeight, Vec2 area = ShownArea{}.size);
};

// The canvas has its origin at the centre and y up; the renderer's logical units (what SDL
// reports mouse positions in once a logical size is set) start at the shown area's top-left
// corner, y down.
class CanvasSpace {
  public:
    static Vec2 toLogical(Vec2 canvas, const ShownArea& area = {});
    static Vec2 fromLogical(Vec2 logical, const ShownArea& area = {});
    // A finger position as SDL reports it, normalised to the window (0..1 on each axis), in
    // canvas units; positions over the bars fall outside the shown area.
    static Vec2 fromWindowFraction(Vec2 fraction, const Letterbox& box, const ShownArea& area = {});
    // The same position in the renderer's logical units, as a renderer with the shown area for
    // its logical size reports the mouse.
    static Vec2 logicalFromWindowFraction(Vec2 fraction, const Letterbox& box);
};

}  // namespace engine
