// Where a new draw list differs from the last one painted: the part of the canvas to paint again.
#pragma once

#include <vector>

#include "backend/sdl/CanvasSpace.h"
#include "engine/platform.h"

namespace engine {

class RepaintArea {
  public:
    // Items are matched by their place in the lists, as the UI renderer writes them. `bounds`
    // hold what each item covers, in output pixels. The result holds the old and the new place
    // of every item that changed, came or went; empty when nothing did.
    static PixelRect between(const std::vector<DrawItem>& before,
                             const std::vector<PixelRect>& beforeBounds,
                             const std::vector<DrawItem>& after,
                             const std::vector<PixelRect>& afterBounds);
    // The place of the first item that changed, came or went; the length of both lists when
    // none did.
    static std::size_t firstChange(const std::vector<DrawItem>& before,
                                   const std::vector<PixelRect>& beforeBounds,
                                   const std::vector<DrawItem>& after,
                                   const std::vector<PixelRect>& afterBounds);
};

}  // namespace engine
