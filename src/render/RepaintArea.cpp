// Comparing draw lists item by item.
#include "render/RepaintArea.h"

#include <algorithm>

namespace engine {

std::vector<PixelRect> RepaintArea::between(const std::vector<DrawItem>& before,
                                            const std::vector<PixelRect>& beforeBounds,
                                            const std::vector<DrawItem>& after,
                                            const std::vector<PixelRect>& afterBounds) {
    std::vector<PixelRect> parts;
    const std::size_t common = std::min(before.size(), after.size());
    for (std::size_t i = 0; i < common; ++i)
        if (!(before[i] == after[i]) || !(beforeBounds[i] == afterBounds[i]))
            parts.push_back(beforeBounds[i].united(afterBounds[i]));
    for (std::size_t i = common; i < before.size(); ++i)
        parts.push_back(beforeBounds[i]);
    for (std::size_t i = common; i < after.size(); ++i)
        parts.push_back(afterBounds[i]);
    std::erase_if(parts, [](const PixelRect& part) { return part.empty(); });
    return merged(std::move(parts));
}

std::vector<PixelRect> RepaintArea::merged(std::vector<PixelRect> parts) {
    // Passes until one merges nothing; a frame's changes are tens of rectangles.
    for (bool merging = true; merging;) {
        merging = false;
        for (std::size_t i = 0; i < parts.size(); ++i)
            for (std::size_t j = i + 1; j < parts.size();) {
                const PixelRect both = parts[i].united(parts[j]);
                // Parts painted apart paint where they overlap twice.
                if (both.area() > parts[i].area() + parts[j].area() + kMergeSlack) {
                    ++j;
                    continue;
                }
                parts[i] = both;
                parts[j] = parts.back();
                parts.pop_back();
                merging = true;
            }
    }
    return parts;
}

std::size_t RepaintArea::firstChange(const std::vector<DrawItem>& before,
                                     const std::vector<PixelRect>& beforeBounds,
                                     const std::vector<DrawItem>& after,
                                     const std::vector<PixelRect>& afterBounds) {
    const std::size_t common = std::min(before.size(), after.size());
    for (std::size_t i = 0; i < common; ++i)
        if (!(before[i] == after[i]) || !(beforeBounds[i] == afterBounds[i]))
            return i;
    return common;
}

}  // namespace engine
