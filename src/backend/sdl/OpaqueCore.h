// The fully covered middle of a picture with soft edges, such as a card with rounded corners.
#pragma once

#include <SDL.h>

#include "backend/sdl/CanvasSpace.h"

namespace engine {

class OpaqueCore {
  public:
    // The largest rectangle of `argb` (SDL_PIXELFORMAT_ARGB8888) whose pixels are all fully
    // covered; empty when there is none.
    static PixelRect find(SDL_Surface* argb);
    // The parts of a `width` x `height` picture around `core`: above, below, left and right of
    // it; empty parts are left out. Returns how many it wrote.
    static int frameAround(const PixelRect& core, int width, int height, PixelRect (&out)[4]);
};

}  // namespace engine
