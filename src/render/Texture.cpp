// Uploading rasterised surfaces.
#include "render/Texture.h"

#include <string>

#include "engine/core/Log.h"
#include "render/BlendOver.h"
#include "render/OpaqueCore.h"
#include "render/TurnedPicture.h"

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

// Smaller middles save less than the extra copies cost.
constexpr long long kSmallestCore = 48 * 48;

bool drawsInSoftware(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    return SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
}

// `rgb` with rows of an odd number of pixels, the last column repeated where they are even:
// see Texture::core.
SurfacePtr withOddRows(SurfacePtr rgb) {
    if (!rgb || rgb->w % 2 != 0)
        return rgb;
    SurfacePtr wider(
        SDL_CreateRGBSurfaceWithFormat(0, rgb->w + 1, rgb->h, 32, SDL_PIXELFORMAT_RGB888));
    const SDL_Rect last{rgb->w - 1, 0, 1, rgb->h};
    SDL_Rect spare{rgb->w, 0, 1, rgb->h};
    if (!wider || SDL_SetSurfaceBlendMode(rgb.get(), SDL_BLENDMODE_NONE) != 0 ||
        SDL_BlitSurface(rgb.get(), nullptr, wider.get(), nullptr) != 0 ||
        SDL_BlitSurface(rgb.get(), &last, wider.get(), &spare) != 0)
        return rgb;
    return wider;
}

// The fully covered middle of `argb` as a texture without alpha, when it is most of the picture.
void makeCore(SDL_Renderer* renderer, SDL_Surface* argb, Texture& texture) {
    const PixelRect at = OpaqueCore::find(argb);
    if (at.area() < kSmallestCore || 2 * at.area() < static_cast<long long>(argb->w) * argb->h)
        return;
    SurfacePtr middle(
        SDL_CreateRGBSurfaceWithFormat(0, at.width, at.height, 32, SDL_PIXELFORMAT_RGB888));
    const SDL_Rect from{at.x, at.y, at.width, at.height};
    if (!middle || SDL_SetSurfaceBlendMode(argb, SDL_BLENDMODE_NONE) != 0 ||
        SDL_BlitSurface(argb, &from, middle.get(), nullptr) != 0)
        return;
    middle = withOddRows(std::move(middle));
    texture.core.reset(SDL_CreateTextureFromSurface(renderer, middle.get()));
    if (texture.core)
        texture.coreAt = at;
}

// A streaming copy of `argb`: drawn as fast as a static one, and its pixels can be read.
SDL_Texture* readableCopy(SDL_Renderer* renderer, SDL_Surface* argb) {
    SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                             SDL_TEXTUREACCESS_STREAMING, argb->w, argb->h);
    if (texture && SDL_UpdateTexture(texture, nullptr, argb->pixels, argb->pitch) != 0) {
        SDL_DestroyTexture(texture);
        return nullptr;
    }
    return texture;
}

}  // namespace

Texture Texture::fromSurface(SDL_Renderer* renderer, SDL_Surface* surface, const char* what) {
    Texture texture;
    SurfacePtr argb(SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0));
    texture.opaque = argb && coversItself(argb.get());
    // Without an alpha channel the software renderer copies rows as they are; with one, it
    // blends ARGB onto its RGB target in a fast loop, but other orders (SVG rasters come as
    // ABGR) in a slow one that swaps channels pixel by pixel.
    const bool software = drawsInSoftware(renderer);
    SurfacePtr opaque(texture.opaque ? SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGB888, 0)
                                     : nullptr);
    if (software)
        opaque = withOddRows(std::move(opaque));
    SDL_Surface* chosen = opaque ? opaque.get() : argb ? argb.get() : surface;
    // Soft-edged pictures in software come as textures that can be read back for turning.
    texture.readable_ = argb && !texture.opaque && software;
    texture.handle.reset(texture.readable_ ? readableCopy(renderer, argb.get())
                                           : SDL_CreateTextureFromSurface(renderer, chosen));
    if (!texture.handle) {
        Log::error(std::string("cannot make a texture of ") + what + ": " + SDL_GetError());
        return texture;
    }
    texture.width = surface->w;
    texture.height = surface->h;
    texture.widthShare = static_cast<float>(surface->w) / static_cast<float>(chosen->w);
    if (texture.readable_) {
        makeCore(renderer, argb.get(), texture);
        texture.reach = Reach::of(argb.get());
        texture.hollow = Reach::hollowOf(argb.get());
    }
    return texture;
}

const void* Texture::lockPart(const SDL_Rect& part, int& pitch) const {
    void* pixels = nullptr;
    if (!readable_ || !handle || part.x < 0 || part.y < 0 || part.x + part.w > width ||
        part.y + part.h > height || SDL_LockTexture(handle.get(), &part, &pixels, &pitch) != 0)
        return nullptr;
    return pixels;
}

bool Texture::writeTinted(const SDL_Rect& part, SDL_Color tint, void* out, int pitch) const {
    int from = 0;
    const void* pixels = lockPart(part, from);
    if (!pixels)
        return false;
    for (int y = 0; y < part.h; ++y) {
        const std::uint32_t* row = BlendOver::rowOf(pixels, from, y);
        std::uint32_t* tinted = BlendOver::rowOf(out, pitch, y);
        for (int x = 0; x < part.w; ++x)
            tinted[x] = BlendOver::tintOne(row[x], tint);
    }
    SDL_UnlockTexture(handle.get());
    return true;
}

bool Texture::blendOver(const SDL_Rect& part, SDL_Color tint, void* out, int pitch) const {
    int from = 0;
    const void* pixels = lockPart(part, from);
    if (!pixels)
        return false;
    BlendOver::tinted(pixels, from, part.w, part.h, tint, out, pitch);
    SDL_UnlockTexture(handle.get());
    return true;
}

SDL_Surface* Texture::turnable() const {
    if (premultiplied_ || !readable_ || !handle)
        return premultiplied_.get();
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(handle.get(), nullptr, &pixels, &pitch) != 0)
        return nullptr;
    SurfacePtr view(SDL_CreateRGBSurfaceWithFormatFrom(pixels, width, height, 32, pitch,
                                                       SDL_PIXELFORMAT_ARGB8888));
    if (view)
        premultiplied_ = TurnedPicture::premultiplied(view.get());
    if (premultiplied_)
        occupancy_ = Occupancy::of(premultiplied_.get());
    SDL_UnlockTexture(handle.get());
    return premultiplied_.get();
}

}  // namespace engine
