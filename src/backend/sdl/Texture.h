// A texture made from a rasterised surface, with what drawing it needs to know.
#pragma once

#include <optional>

#include "backend/sdl/CanvasSpace.h"
#include "backend/sdl/SdlHandles.h"

namespace engine {

struct Texture {
    TexturePtr handle;
    int width = 0;
    int height = 0;
    // Every pixel fully covered: drawn without blending unless faded, which is much cheaper
    // on the software renderer.
    bool opaque = false;
    // For the software renderer, a picture with soft edges (a card's rounded corners) keeps
    // its fully covered middle as a second texture without alpha, at `coreAt` within it: the
    // middle is copied as plain rows and only the frame around it is blended. No handle where
    // that is not worth it. It is one column wider than the middle: SDL 2.26 copies rows
    // whose strides are multiples of 8 bytes with its own loops (8-byte moves, or stores that
    // bypass the cache), slower than the C library's memcpy, which it uses for other strides.
    TexturePtr core;
    PixelRect coreAt;
    // For the software renderer, the picture's own pixels where it has soft edges, to draw it
    // turned (premultiplied ARGB8888, see TurnedPicture).
    SurfacePtr pixels;
    float reach = 0;  // how far from its centre it shows anything, in texels

    // A picture of one colour (the stand-in of one still being made): no handle, drawn as a
    // filled rectangle.
    std::optional<SDL_Color> flat;

    bool drawable() const { return handle || flat; }

    // Null handle (and a log line naming `what`) when the renderer refuses the surface.
    static Texture fromSurface(SDL_Renderer* renderer, SDL_Surface* surface, const char* what);
};

}  // namespace engine
