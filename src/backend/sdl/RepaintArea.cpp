// Comparing draw lists item by item.
#include "backend/sdl/RepaintArea.h"

#include <algorithm>

namespace engine {

// Both bounds lists are read by the item index without a check, so they must be at least as long
// as their item lists.
PixelRect RepaintArea::between(const std::vector<DrawItem>& before,
                               const std::vector<PixelRect>& beforeBounds,
                               const std::vector<DrawItem>& after,
                               const std::vector<PixelRect>& afterBounds) {
    PixelRect area;
    const std::size_t common = std::min(before.size(), after.size());
    // Bounds are compared too, since an equal item can cover other pixels, for example at another
    // scale. The old place joins the area so that what was painted there goes away.
    for (std::size_t i = 0; i < common; ++i)
        if (!(before[i] == after[i]) || !(beforeBounds[i] == afterBounds[i]))
            area = area.united(beforeBounds[i]).united(afterBounds[i]);
    // With 5 items before and 3 after, places 3 and 4 add just their old bounds.
    for (std::size_t i = common; i < before.size(); ++i)
        area = area.united(beforeBounds[i]);
    for (std::size_t i = common; i < after.size(); ++i)
        area = area.united(afterBounds[i]);
    return area;
}

std::size_t RepaintArea::firstChange(const std::vector<DrawItem>& before,
                                     const std::vector<PixelRect>& beforeBounds,
                                     const std::vector<DrawItem>& after,
                                     const std::vector<PixelRect>& afterBounds) {
    const std::size_t common = std::min(before.size(), after.size());
    for (std::size_t i = 0; i < common; ++i)
        if (!(before[i] == after[i]) || !(beforeBounds[i] == afterBounds[i]))
            return i;
    // When one list begins with the whole of the other, as with 3 and 5 items, the change starts
    // at 3.
    return common;
}

}  // namespace engine
