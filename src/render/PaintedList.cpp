// Comparing a list with the one painted before it, and judging whether a partial paint pays.
#include "render/PaintedList.h"

#include <utility>

namespace engine {

RepaintArea::Change PaintedList::changeTo(const std::vector<DrawItem>& items,
                                          const std::vector<PixelRect>& bounds, std::size_t held,
                                          const PixelRect& canvas, bool& whole) const {
    RepaintArea::Change change = RepaintArea::between(items_, bounds_, items, bounds, held);
    long long pixels = 0;
    for (PixelRect& area : change.parts) {
        area = area.grown(1);
        pixels += area.area();
    }
    whole = pixels > canvas.area() * kLargestPartialShare;
    if (whole)
        change.parts = {canvas};
    return change;
}

void PaintedList::remember(const std::vector<DrawItem>& items, std::vector<PixelRect> bounds,
                           float scale, const ShownArea& shown) {
    items_ = items;
    bounds_ = std::move(bounds);
    scale_ = scale;
    shown_ = shown;
}

}  // namespace engine
