// A texture made from a rasterised surface, with what drawing it needs to know.
#pragma once

#include <optional>

#include "render/CanvasSpace.h"
#include "render/SdlHandles.h"
#include "render/TurnedPicture.h"

namespace engine {

struct Texture {
    TexturePtr handle;
    int width = 0;
    int height = 0;
    // Every pixel fully covered: drawn without blending unless faded, which is much cheaper
    // on the software renderer.
    bool opaque = false;
    // The share of the handle's width the picture fills: less than 1 for an opaque one drawn
    // in software, whose rows get a spare column (see `core`).
    float widthShare = 1.0f;
    // The picture within the handle.
    SDL_Rect area() const { return {0, 0, width, height}; }
    // For the software renderer, a picture with soft edges (a card's rounded corners) keeps
    // its fully covered middle as a second texture without alpha, at `coreAt` within it: the
    // middle is copied as plain rows and only the frame around it is blended. No handle where
    // that is not worth it. Its rows hold an odd number of pixels, a spare column where the
    // middle's are even: SDL 2.26 copies from a texture whose rows are a multiple of 8 bytes
    // long with its own loops (8-byte moves, or stores that bypass the cache), slower than the
    // C library's memcpy, which it uses otherwise.
    TexturePtr core;
    PixelRect coreAt;
    // For the software renderer, the picture's own pixels where it has soft edges, to draw it
    // turned (premultiplied ARGB8888, see TurnedPicture): made from the handle the first time
    // it is asked for, since most pictures (the cards, her parts) are never turned and the
    // copy would be a third of their memory. Null for any other picture.
    SDL_Surface* turnable() const;
    // Writes the picture's `part` into `out` (ARGB8888, `pitch` bytes a row) with its colours
    // and cover multiplied by `tint`, as SDL's tinted copy takes them, so that the copy blends
    // in SDL's fast loop rather than in its slow one for tinted pictures. False, and nothing
    // written, for a picture whose pixels cannot be read (as `turnable`'s).
    bool writeTinted(const SDL_Rect& part, SDL_Color tint, void* out, int pitch) const;
    // The same tinted copy (white: the picture as it is) blended over the pixels of `out` as
    // SDL blends it onto a 32-bit surface of its channel order (see BlendOver), without the
    // copy.
    bool blendOver(const SDL_Rect& part, SDL_Color tint, void* out, int pitch) const;
    // Whether its pixels can be read (see `turnable`).
    bool readable() const { return readable_; }
    // Where those pixels show anything; made with them.
    const Occupancy& occupancy() const { return occupancy_; }
    float reach = 0;   // how far from its centre it shows anything, in texels
    float hollow = 0;  // how near its centre it first shows anything, in texels

    // A picture of one colour (the stand-in of one still being made): no handle, drawn as a
    // filled rectangle.
    std::optional<SDL_Color> flat;

    bool drawable() const { return handle || flat; }

    // Null handle (and a log line naming `what`) when the renderer refuses the surface.
    static Texture fromSurface(SDL_Renderer* renderer, SDL_Surface* surface, const char* what);

  private:
    // The picture's `part` locked for reading (unlocked with the handle); null when its
    // pixels cannot be read or `part` reaches outside it.
    const void* lockPart(const SDL_Rect& part, int& pitch) const;

    // The handle is a streaming ARGB8888 texture whose pixels can be read: the software
    // renderer keeps them in a surface of its own.
    bool readable_ = false;
    mutable SurfacePtr premultiplied_;
    mutable Occupancy occupancy_;
};

}  // namespace engine
