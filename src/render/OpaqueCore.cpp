// The largest rectangle of fully covered pixels, row by row as the largest rectangle under a
// histogram of how many covered pixels stand above each one.
#include "render/OpaqueCore.h"

#include <vector>

namespace engine {
namespace {

// Scans the picture once from top to bottom, carrying one run length per column from row to row.
// After each row, largestUnder turns those runs into candidate rectangles and a single Best keeps
// the largest over the whole picture. Cutting one rectangle around another is separate arithmetic
// that touches no pixels.
struct Best {
    PixelRect rect;
    void offer(int left, int right, int bottom, int height) {
        const PixelRect candidate{left, bottom - height + 1, right - left, height};
        if (candidate.area() > rect.area())
            rect = candidate;
    }
};

// The widest-by-tallest rectangle resting on row `y`, whose column heights are `heights`.
void largestUnder(const std::vector<int>& heights, int y, std::vector<int>& stack, Best& best) {
    stack.clear();
    const int width = static_cast<int>(heights.size());
    // The stack holds columns of rising height whose rectangles can still grow rightwards. A lower
    // or equal column ends them, and the extra column of height 0 at `width` ends the rest.
    // Heights 2, 3, 1: column 2 pops 3 (1 wide, area 3), then 2 (columns 0 and 1, area 4, the
    // best).
    for (int x = 0; x <= width; ++x) {
        const int height = x < width ? heights[x] : 0;
        while (!stack.empty() && heights[stack.back()] >= height) {
            const int top = heights[stack.back()];
            stack.pop_back();
            const int left = stack.empty() ? 0 : stack.back() + 1;
            if (top > 0)
                best.offer(left, x, y, top);
        }
        stack.push_back(x);
    }
}

}  // namespace

PixelRect OpaqueCore::find(SDL_Surface* argb) {
    // The lock comes last, so no early return leaves the surface locked.
    if (!argb || argb->format->format != SDL_PIXELFORMAT_ARGB8888 || SDL_LockSurface(argb) != 0)
        return {};
    std::vector<int> heights(static_cast<std::size_t>(argb->w), 0);
    std::vector<int> stack;
    stack.reserve(heights.size() + 1);
    Best best;
    for (int y = 0; y < argb->h; ++y) {
        // Rows are stepped by the pitch in bytes, which may be more than four times the width.
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(argb->pixels) +
                                                          y * argb->pitch);
        for (int x = 0; x < argb->w; ++x)
            heights[x] = (row[x] >> 24) == 0xFF ? heights[x] + 1 : 0;
        largestUnder(heights, y, stack, best);
    }
    SDL_UnlockSurface(argb);
    return best.rect;
}

int OpaqueCore::outside(const PixelRect& from, const PixelRect& hole, PixelRect (&out)[4]) {
    const PixelRect cut = from.intersected(hole);
    if (cut.empty()) {
        out[0] = from;
        return from.empty() ? 0 : 1;
    }
    const int below = cut.y + cut.height;
    const int right = cut.x + cut.width;
    // Above and below take the full width, the sides only the cut's height, so no parts overlap. A
    // 10 x 10 square at 0,0 with a 4 x 5 hole at 2,3 gives 10 x 3, 10 x 2, 2 x 5 and 4 x 5.
    const PixelRect parts[4] = {{from.x, from.y, from.width, cut.y - from.y},
                                {from.x, below, from.width, from.y + from.height - below},
                                {from.x, cut.y, cut.x - from.x, cut.height},
                                {right, cut.y, from.x + from.width - right, cut.height}};
    int count = 0;
    for (const PixelRect& part : parts)
        if (!part.empty())
            out[count++] = part;
    return count;
}

}  // namespace engine
