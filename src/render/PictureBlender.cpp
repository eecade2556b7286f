// Blending a picture as SDL's software renderer would, in the target's own pixels, where that
// saves the copy through a texture.
#include "render/PictureBlender.h"

#include <algorithm>
#include <cmath>

#include "render/PaintArithmetic.h"

namespace engine {

// Blends pictures whose pixels are at hand, turned ones resampled and upright ones as they stand,
// into the part of the output the paint may change. The direct way goes through openInPlace, which
// gives a pointer to the target's pixels or to a copy read from the backdrop, and closeInPlace,
// which unlocks or writes back. Where that is refused, turned and tinted pictures are written into
// one shared scratch texture, which the renderer then blends. An upright, untinted picture has no
// such second way here and is left to the caller.
void PictureBlender::drawTurned(const PlacedItem& placed, const Texture& texture,
                                SDL_Surface* pixels) {
    // Turn wants the pivot in output pixels, while the item holds it from its own corner: a quad
    // at x 100 with a pivot of 20 turns about x 120.
    const Turn turn{placed.at,
                    {static_cast<float>(placed.at.x) + placed.pivot.x,
                     static_cast<float>(placed.at.y) + placed.pivot.y},
                    placed.rotation,
                    (placed.flip & SDL_FLIP_HORIZONTAL) != 0,
                    (placed.flip & SDL_FLIP_VERTICAL) != 0};
    const Reach reach =
        Reach::placed(turn, texture.width, texture.height, texture.reach, texture.hollow);
    const PixelRect area = placed.bounds.intersected(pass_.painting).intersected(reach.bounds());
    if (area.empty() || blendTurnedInPlace(placed, texture, pixels, turn, reach, area))
        return;
    void* out = nullptr;
    int pitch = 0;
    if (!lockScratch(area, out, pitch))
        return;
    TurnedPicture::resample(pixels, turn, reach, area, out, pitch, &texture.occupancy());
    SDL_UnlockTexture(scratch_.get());
    blendScratch(area, placed.color);
}

// Only as SDL would blend the scratch there untinted (see inPlaceFormat).
bool PictureBlender::blendTurnedInPlace(const PlacedItem& placed, const Texture& texture,
                                        SDL_Surface* pixels, const Turn& turn, const Reach& reach,
                                        const PixelRect& area) {
    InPlace at;
    // The blend below is given no colour, so a tinted or faded picture must go through the
    // scratch; clipPixels knows the pass's clip but not an item's own.
    if (!isWhite(placed.color) || placed.clipped || !openInPlace(area, at))
        return false;
    // With nothing inside, the result is still true: the clip hides the whole area, and false
    // would make drawTurned resample it for nothing.
    if (!at.inside.empty()) {
        TurnedPicture::blendOver(pixels, turn, reach, at.inside, at.first, at.pitch,
                                 &texture.occupancy());
        ++counts_.blendedInPlace;
        ++counts_.turnedInPlace;
    }
    closeInPlace(at);
    return true;
}

// `area` and `inside` count from the shown area's corner, `onTarget` from the target's: with the
// letterbox starting at x 40, x 100 is column 140 of the surface. True with an empty `inside`
// leaves `first` and `locked` null, so closeInPlace has nothing to end.
bool PictureBlender::openInPlace(const PixelRect& area, InPlace& at) {
    SDL_Texture* target = SDL_GetRenderTarget(renderer_);
    SDL_Surface* surface = target ? nullptr : targetSurface();
    int width = 0;
    int height = 0;
    const Uint32 format = inPlaceFormat(target, surface, width, height);
    if (format == SDL_PIXELFORMAT_UNKNOWN)
        return false;
    // Output pixels count from the shown area's corner, which the renderer puts where the
    // letterbox does in the window, and at its own corner in the backdrop.
    const PixelRect corner = target ? PixelRect{0, 0, width, height}
                                    : Letterbox::fit(width, height, pass_.shown.size).viewport;
    at.inside = area.intersected(clipPixels(corner));
    const SDL_Rect onTarget{corner.x + at.inside.x, corner.y + at.inside.y, at.inside.width,
                            at.inside.height};
    // From here on pixels are reached by address, with no renderer to clip them, so a rectangle
    // that leaves the target is refused.
    if (!PixelRect{0, 0, width, height}.contains({onTarget.x, onTarget.y, onTarget.w, onTarget.h}))
        return false;
    if (at.inside.empty())
        return true;
    // What was drawn before must be in the pixels first.
    if (SDL_RenderFlush(renderer_) != 0)
        return false;
    // The backdrop is a texture, so its pixels are copied out, packed without padding: 10 x 5
    // pixels take 50 entries at a pitch of 40 bytes. `locked` stays null, which tells closeInPlace
    // to write them back.
    if (target) {
        const int pitch = onTarget.w * 4;
        backdropPixels_.resize(static_cast<std::size_t>(onTarget.w) * onTarget.h);
        if (SDL_RenderReadPixels(renderer_, &onTarget, format, backdropPixels_.data(), pitch) != 0)
            return false;
        at = {at.inside, reinterpret_cast<std::uint8_t*>(backdropPixels_.data()), pitch, nullptr,
              onTarget};
        return true;
    }
    if (SDL_LockSurface(surface) != 0)
        return false;
    // Rows are stepped by the surface's pitch, which may exceed its width, and columns by the 4
    // bytes inPlaceFormat insists on: x 140, y 2 at a pitch of 8000 starts 16,560 bytes in.
    at = {at.inside,
          static_cast<std::uint8_t*>(surface->pixels) +
              static_cast<std::ptrdiff_t>(onTarget.y) * surface->pitch +
              static_cast<std::ptrdiff_t>(onTarget.x) * 4,
          surface->pitch,
          surface,
          {}};
    return true;
}

// Where SDL blends the scratch with its MMX routine, whose rounding BlendOver follows: into
// pixels of the scratch's channel order, the window's or the backdrop's.
Uint32 PictureBlender::inPlaceFormat(SDL_Texture* target, SDL_Surface* surface, int& width,
                                     int& height) const {
    Uint32 format = SDL_PIXELFORMAT_UNKNOWN;
    if (!keepsPixels_ || !SDL_HasMMX())
        return format;
    // A target other than the backdrop matches neither branch, as openInPlace passes no surface
    // with it; the format then stays unknown, has no bytes per pixel and fails the test below.
    if (target && target == backdrop_.get())
        SDL_QueryTexture(target, &format, nullptr, &width, &height);
    else if (surface)
        format = surface->format->format, width = surface->w, height = surface->h;
    int bits = 0;
    Uint32 red = 0, green = 0, blue = 0, alpha = 0;
    if (SDL_BYTESPERPIXEL(format) != 4 ||
        !SDL_PixelFormatEnumToMasks(format, &bits, &red, &green, &blue, &alpha) ||
        red != 0x00FF0000 || green != 0x0000FF00 || blue != 0x000000FF)
        return SDL_PIXELFORMAT_UNKNOWN;
    return format;
}

// Must follow each true openInPlace, even when the blend itself failed, or the surface would stay
// locked.
void PictureBlender::closeInPlace(const InPlace& at) {
    if (at.locked)
        SDL_UnlockSurface(at.locked);
    else if (at.first)
        SDL_UpdateTexture(backdrop_.get(), &at.fromBackdrop, at.first, at.pitch);
}

// The renderer keeps what it draws within the shown area and the partial paint's clip, which
// it takes to pixels by rounding down its corner and size, scaled.
PixelRect PictureBlender::clipPixels(const PixelRect& shown) const {
    const PixelRect all{0, 0, shown.width, shown.height};
    if (!pass_.areaClip)
        return all;
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    SDL_RenderGetScale(renderer_, &scaleX, &scaleY);
    auto pixels = [](int units, float scale) {
        return static_cast<int>(std::floor(static_cast<double>(units) * scale));
    };
    // The size is rounded by itself, not the far edge: at scale 1.5 a clip at 3, 5 wide, starts at
    // pixel 4 and is 7 wide, ending before 11, though its far edge scales to 12.
    return all.intersected({pixels(pass_.areaClip->x, scaleX), pixels(pass_.areaClip->y, scaleY),
                            pixels(pass_.areaClip->w, scaleX), pixels(pass_.areaClip->h, scaleY)});
}

// The window's surface is asked for anew each time, because SDL replaces it when the window is
// resized.
SDL_Surface* PictureBlender::targetSurface() const {
    if (!keepsPixels_ || SDL_GetRenderTarget(renderer_))
        return nullptr;
    if (surface_)
        return surface_;
    SDL_Window* window = SDL_RenderGetWindow(renderer_);
    return window ? SDL_GetWindowSurface(window) : nullptr;
}

// True means nothing is left to do, also when the item is invisible or outside the painted area.
// False for a white one means only that it was not blended here.
bool PictureBlender::drawOneToOne(const PlacedItem& placed, const Texture& texture) {
    const PixelRect area = placed.at.intersected(placed.bounds).intersected(pass_.painting);
    if (area.empty() || placed.color.a == 0)
        return true;
    if (!placed.clipped && blendInPlace(texture, placed.at, placed.color, area))
        return true;
    return !isWhite(placed.color) && drawTinted(placed, texture, area);
}

bool PictureBlender::drawTinted(const PlacedItem& placed, const Texture& texture,
                                const PixelRect& area) {
    void* out = nullptr;
    int pitch = 0;
    if (!lockScratch(area, out, pitch))
        return false;
    // The same area in the picture's own pixels: for a picture at x 100, an area from x 130 reads
    // from column 30.
    const SDL_Rect part{area.x - placed.at.x, area.y - placed.at.y, area.width, area.height};
    const bool written = texture.writeTinted(part, placed.color, out, pitch);
    SDL_UnlockTexture(scratch_.get());
    // The tint and fade are already in the written pixels; passing the item's colour here would
    // apply them twice.
    if (written)
        blendScratch(area, {0xFF, 0xFF, 0xFF, 0xFF});
    return written;
}

bool PictureBlender::blendInPlace(const Texture& texture, const PixelRect& at, SDL_Color color,
                                  const PixelRect& area) {
    InPlace in;
    if (!texture.readable() || !openInPlace(area, in))
        return false;
    // Taken from `inside`, not `area`: `first` points at the clipped corner, so the picture must
    // be read from the same one.
    const SDL_Rect part{in.inside.x - at.x, in.inside.y - at.y, in.inside.width, in.inside.height};
    const bool blended = in.inside.empty() || texture.blendOver(part, color, in.first, in.pitch);
    closeInPlace(in);
    if (blended && !in.inside.empty())
        ++counts_.blendedInPlace;
    return blended;
}

bool PictureBlender::lockScratch(const PixelRect& area, void*& out, int& pitch) {
    // Each side only grows, so that pictures of varied sizes share one texture: 100 x 40 asked for
    // 60 x 80 becomes 100 x 80.
    if (area.width > scratchWidth_ || area.height > scratchHeight_) {
        scratchWidth_ = std::max(area.width, scratchWidth_);
        scratchHeight_ = std::max(area.height, scratchHeight_);
        scratch_.reset(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                         SDL_TEXTUREACCESS_STREAMING, scratchWidth_,
                                         scratchHeight_));
    }
    const SDL_Rect part{0, 0, area.width, area.height};
    // What a locked streaming texture held before is not to be relied on, so the caller has to
    // write the whole part. `out` and `pitch` count only when this is true.
    return scratch_ && SDL_LockTexture(scratch_.get(), &part, &out, &pitch) == 0;
}

void PictureBlender::blendScratch(const PixelRect& area, SDL_Color color) {
    SDL_Texture* scratch = scratch_.get();
    // The scratch is shared and SDL keeps these settings on the texture, so each blend sets them
    // all; otherwise one picture's tint would carry over to the next.
    SDL_SetTextureBlendMode(scratch, SDL_BLENDMODE_BLEND);
    SDL_SetTextureColorMod(scratch, color.r, color.g, color.b);
    SDL_SetTextureAlphaMod(scratch, color.a);
    const SDL_Rect part{0, 0, area.width, area.height};
    // The renderer scales positions itself, so pixels go back to units: at scale 2 with a bias of
    // 0.5, pixel 100 becomes 50.25, which scales to 100.5 and truncates to 100.
    const SDL_FRect to = pass_.units(area);
    SDL_RenderCopyF(renderer_, scratch, &part, &to);
}

}  // namespace engine
