// Letterbox arithmetic, kept identical to SDL's so that our pixel sizes match what it draws.
#include "render/CanvasSpace.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/WorldRect.h"

namespace engine {

// Edges are half-open, so rects that merely touch do not overlap: one ending at x 10 and one
// starting there fail 10 < 10. The empty checks matter because a zero-width rect inside another
// would pass all four comparisons.
bool PixelRect::overlaps(const PixelRect& other) const {
    return !empty() && !other.empty() && x < other.x + other.width && other.x < x + width &&
           y < other.y + other.height && other.y < y + height;
}

PixelRect PixelRect::united(const PixelRect& other) const {
    // Without these early returns an empty rect's position would still stretch the result, a
    // default one dragging it to 0, 0.
    if (other.empty())
        return *this;
    if (empty())
        return other;
    const int left = std::min(x, other.x);
    const int top = std::min(y, other.y);
    return {left, top, std::max(x + width, other.x + other.width) - left,
            std::max(y + height, other.y + other.height) - top};
}

PixelRect PixelRect::intersected(const PixelRect& other) const {
    const int left = std::max(x, other.x);
    const int top = std::max(y, other.y);
    const int right = std::min(x + width, other.x + other.width);
    const int bottom = std::min(y + height, other.y + other.height);
    if (right <= left || bottom <= top)
        return {};
    return {left, top, right - left, bottom - top};
}

Letterbox Letterbox::fit(int outputWidth, int outputHeight, Vec2 area) {
    Letterbox box{outputWidth, outputHeight, 1.0f, {0, 0, outputWidth, outputHeight}};
    // Guards the divisions below; the scale stays 1, so later divisions by it remain valid.
    if (outputWidth <= 0 || outputHeight <= 0 || area.x <= 0.0f || area.y <= 0.0f)
        return box;
    const float wanted = area.x / area.y;
    const float real = static_cast<float>(outputWidth) / static_cast<float>(outputHeight);
    // Nearly equal shapes keep the whole output as viewport, so rounding down cannot shave off a
    // row or column.
    if (std::fabs(wanted - real) < 0.0001f) {
        box.scale = static_cast<float>(outputWidth) / area.x;
    } else if (wanted > real) {
        // The output is taller than the area: bars above and below.
        box.scale = static_cast<float>(outputWidth) / area.x;
        // A 1920 x 1080 area in 1000 x 1000 pixels gets scale 0.5208, height 562 (from 562.5) and
        // y 219.
        box.viewport.height = static_cast<int>(std::floor(area.y * box.scale));
        box.viewport.y = (outputHeight - box.viewport.height) / 2;
    } else {
        box.scale = static_cast<float>(outputHeight) / area.y;
        box.viewport.width = static_cast<int>(std::floor(area.x * box.scale));
        box.viewport.x = (outputWidth - box.viewport.width) / 2;
    }
    return box;
}

// With a 1920 x 1080 area centred on the origin, canvas (100, 200) becomes (1060, 340);
// fromLogical undoes this.
Vec2 CanvasSpace::toLogical(Vec2 canvas, const ShownArea& area) {
    return {canvas.x - area.center.x + area.size.x / 2,
            area.size.y / 2 - (canvas.y - area.center.y)};
}

Vec2 CanvasSpace::fromLogical(Vec2 logical, const ShownArea& area) {
    return {logical.x - area.size.x / 2 + area.center.x,
            area.size.y / 2 - logical.y + area.center.y};
}

Vec2 CanvasSpace::fromWindowFraction(Vec2 fraction, const Letterbox& box, const ShownArea& area) {
    return fromLogical(logicalFromWindowFraction(fraction, box), area);
}

Vec2 CanvasSpace::logicalFromWindowFraction(Vec2 fraction, const Letterbox& box) {
    const Vec2 pixel{fraction.x * static_cast<float>(box.outputWidth),
                     fraction.y * static_cast<float>(box.outputHeight)};
    // The bar's offset is in output pixels, so it comes off before the division by scale.
    return {(pixel.x - static_cast<float>(box.viewport.x)) / box.scale,
            (pixel.y - static_cast<float>(box.viewport.y)) / box.scale};
}

}  // namespace engine
