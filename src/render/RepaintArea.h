// Where a new draw list differs from the last one painted: the part of the canvas to paint again.
#pragma once

#include <vector>

#include "engine/backend/DrawList.h"
#include "render/CanvasSpace.h"

namespace engine {

class RepaintArea {
  public:
    // Two parts are painted as one rectangle when it is at most this many pixels larger than
    // both together: below that, a part of its own costs more than the pixels.
    static constexpr long long kMergeSlack = 64 * 64;

    struct Change {
        std::vector<PixelRect> parts;  // where the picture changed
        // Where the picture of the first `held` items of the old list changed, as the first
        // `heldNow` of the new one (see between).
        std::vector<PixelRect> held;
        std::size_t heldNow = 0;
        // The place of the first item that changed, came or went; the length of the shorter
        // list when none did.
        std::size_t first = 0;
    };
    // Items are matched in the order of the lists, as the UI renderer writes them: an item
    // that came or went (a card drawn from a deck, her next pose) leaves the items after it
    // matched. `bounds` hold what each item covers, in output pixels. `parts` holds the old
    // and the new place of every item that changed, came or went, in rectangles: those that
    // overlap or lie close are merged, so that cards gliding apart (a deal) are painted as
    // parts of their own rather than as the one rectangle around them all. The first `held`
    // items of the old list are the first `heldNow` of the new one, where an item that came or
    // went among them moves the bound; `held` holds the parts of those. Empty when nothing
    // changed. With `known`, the new list's record of its changes from the old one, an item it
    // keeps is not compared again.
    static Change between(const std::vector<DrawItem>& before,
                          const std::vector<PixelRect>& beforeBounds,
                          const std::vector<DrawItem>& after,
                          const std::vector<PixelRect>& afterBounds, std::size_t held = 0,
                          const DrawChanges* known = nullptr);
    // `parts` with every two merged whose rectangle together holds hardly more than both.
    static std::vector<PixelRect> merged(std::vector<PixelRect> parts);
};

}  // namespace engine
