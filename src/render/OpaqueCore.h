// The fully covered middle of a picture with soft edges, such as a card with rounded corners.
#pragma once

#include <SDL.h>

#include "render/CanvasSpace.h"

namespace engine {

class OpaqueCore {
  public:
    // The largest rectangle of `argb` (SDL_PIXELFORMAT_ARGB8888) whose pixels are all fully
    // covered; empty when there is none.
    static PixelRect find(SDL_Surface* argb);
    // The parts of `from` outside `hole`: above, below, left and right of it, empty ones left
    // out (all of `from` when they do not meet). Returns how many it wrote.
    static int outside(const PixelRect& from, const PixelRect& hole, PixelRect (&out)[4]);
};

}  // namespace engine
