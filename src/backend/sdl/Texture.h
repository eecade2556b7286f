// A texture made from a rasterised surface, with what drawing it needs to know.
#pragma once

#include "backend/sdl/SdlHandles.h"

namespace engine {

struct Texture {
    TexturePtr handle;
    int width = 0;
    int height = 0;
    // Every pixel fully covered: drawn without blending unless faded, which is much cheaper
    // on the software renderer.
    bool opaque = false;

    // Null handle (and a log line naming `what`) when the renderer refuses the surface.
    static Texture fromSurface(SDL_Renderer* renderer, SDL_Surface* surface, const char* what);
};

}  // namespace engine
