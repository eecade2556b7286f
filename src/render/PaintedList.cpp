// Comparing a list with the one painted before it, and judging whether a partial paint pays.
#include "render/PaintedList.h"

#include <utility>

namespace engine {

// Compares a new draw list with the copy of the last one to find the parts to paint again, and
// takes the new list over as that copy, so that the next comparison starts from it.
RepaintArea::Change PaintedList::changeTo(const std::vector<DrawItem>& items,
                                          const std::vector<PixelRect>& bounds, std::size_t held,
                                          const PixelRect& canvas, const DrawChanges* known,
                                          bool& whole) const {
    RepaintArea::Change change = RepaintArea::between(items_, bounds_, items, bounds, held, known);
    long long pixels = 0;
    for (PixelRect& area : change.parts) {
        area = area.grown(1);
        pixels += area.area();
    }
    // Parts that overlap count twice in the sum. A 1080 x 1920 canvas is painted whole above
    // 1,036,800 pixels; exactly that many is still a partial paint.
    whole = pixels > canvas.area() * kLargestPartialShare;
    if (whole)
        change.parts = {canvas};
    return change;
}

void PaintedList::remember(const std::vector<DrawItem>& items, std::vector<PixelRect> bounds,
                           float scale, const ShownArea& shown, const DrawChanges* known,
                           std::uint64_t serial) {
    // Kept items are not copied again, so items_ must still hold the list that `known` was
    // recorded against.
    if (known) {
        items_.resize(items.size());
        for (std::size_t i = 0; i < items.size(); ++i)
            if (!known->isKept(i))
                items_[i] = items[i];
    } else {
        items_ = items;
    }
    serial_ = serial;
    bounds_ = std::move(bounds);
    scale_ = scale;
    shown_ = shown;
}

}  // namespace engine
