// Uploading rasterised surfaces.
#include "backend/sdl/Texture.h"

#include <string>

#include "engine/core/Log.h"

namespace engine {
namespace {

// Fully covered inside; the outermost pixels only need some cover, as rasterising a picture
// at a size slightly off its proportions leaves its last row or column partly covered.
bool coversItself(SDL_Surface* argb) {
    if (SDL_LockSurface(argb) != 0)
        return false;
    bool covered = true;
    for (int y = 0; y < argb->h && covered; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(argb->pixels) +
                                                          y * argb->pitch);
        const bool edgeRow = y == 0 || y == argb->h - 1;
        for (int x = 0; x < argb->w && covered; ++x) {
            const Uint32 alpha = row[x] >> 24;
            covered = alpha == 0xFF || (alpha > 0 && (edgeRow || x == 0 || x == argb->w - 1));
        }
    }
    SDL_UnlockSurface(argb);
    return covered;
}

}  // namespace

Texture Texture::fromSurface(SDL_Renderer* renderer, SDL_Surface* surface, const char* what) {
    Texture texture;
    SurfacePtr argb(SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0));
    texture.opaque = argb && coversItself(argb.get());
    // Without an alpha channel the software renderer copies rows as they are; with one, it
    // blends ARGB onto its RGB target in a fast loop, but other orders (SVG rasters come as
    // ABGR) in a slow one that swaps channels pixel by pixel.
    SurfacePtr opaque(texture.opaque ? SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGB888, 0)
                                     : nullptr);
    SDL_Surface* chosen = opaque ? opaque.get() : argb ? argb.get() : surface;
    texture.handle.reset(SDL_CreateTextureFromSurface(renderer, chosen));
    if (!texture.handle) {
        Log::error(std::string("cannot make a texture of ") + what + ": " + SDL_GetError());
        return texture;
    }
    texture.width = surface->w;
    texture.height = surface->h;
    return texture;
}

}  // namespace engine
