// Blending pictures whose pixels the texture keeps: straight into the target's pixels where SDL
// would blend them alike, else through a scratch texture.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

#include "render/PaintPass.h"
#include "render/PlacedItems.h"
#include "render/SdlHandles.h"
#include "render/Texture.h"
#include "render/TurnedPicture.h"

namespace engine {

class PictureBlender {
  public:
    // `pass` is the painter's paint under way, `backdrop` its kept picture (blended into while
    // it is the target); `surface` as in PainterOptions.
    PictureBlender(SDL_Renderer* renderer, const PaintPass& pass, const TexturePtr& backdrop,
                   PaintCounts& counts, bool keepsPixels, SDL_Surface* surface)
        : renderer_(renderer),
          pass_(pass),
          backdrop_(backdrop),
          counts_(counts),
          keepsPixels_(keepsPixels),
          surface_(surface) {}

    // A turned or mirrored picture whose pixels the texture keeps, resampled here.
    void drawTurned(const PlacedItem& placed, const Texture& texture, SDL_Surface* pixels);
    // A picture upright at its own size, whose pixels the texture keeps: blended in place, or
    // tinted or faded, its tinted copy made here and blended as it is. False when it cannot be.
    bool drawOneToOne(const PlacedItem& placed, const Texture& texture);
    // The pixels within `area` of `texture` drawn upright at its own size at `at`, tinted by
    // `color`, blended straight into the target's; false when they cannot be.
    bool blendInPlace(const Texture& texture, const PixelRect& at, SDL_Color color,
                      const PixelRect& area);

  private:
    // Resamples it straight into the target's pixels within `area`, blended as SDL would
    // blend it from the scratch texture; false when the target's pixels are not at hand.
    bool blendTurnedInPlace(const PlacedItem& placed, const Texture& texture, SDL_Surface* pixels,
                            const Turn& turn, const Reach& reach, const PixelRect& area);
    // The target's pixels under an area, to blend a picture into as SDL would blend it there
    // from the scratch texture: the window's own surface, or the backdrop's pixels read out
    // and written back.
    struct InPlace {
        PixelRect inside;               // the part of the area the renderer lets a copy reach
        std::uint8_t* first = nullptr;  // its top-left pixel; null when it is empty
        int pitch = 0;
        SDL_Surface* locked = nullptr;  // the window's surface, locked
        SDL_Rect fromBackdrop{};        // where the pixels read out go back
    };
    // False when the pixels are not at hand, or SDL would not blend there in the way
    // BlendOver follows; `close` ends what a true `open` began.
    bool openInPlace(const PixelRect& area, InPlace& at);
    void closeInPlace(const InPlace& at);
    // The pixel format of `target` (the backdrop) or else of `surface` (the window's), and
    // its size, where pictures can be blended in place; unknown where they cannot.
    Uint32 inPlaceFormat(SDL_Texture* target, SDL_Surface* surface, int& width, int& height) const;
    // The output pixels the renderer lets a copy reach, from the shown area's corner, with
    // the shown area `shown` in the target's pixels.
    PixelRect clipPixels(const PixelRect& shown) const;
    // The surface the renderer draws into when no texture is its target; null when unknown.
    SDL_Surface* targetSurface() const;
    bool drawTinted(const PlacedItem& placed, const Texture& texture, const PixelRect& area);
    // The scratch texture's top-left `area`-sized part, locked for writing.
    bool lockScratch(const PixelRect& area, void*& out, int& pitch);
    // Blends the scratch's part written for `area` there, tinted by `color`.
    void blendScratch(const PixelRect& area, SDL_Color color);

    SDL_Renderer* renderer_;
    const PaintPass& pass_;
    const TexturePtr& backdrop_;
    PaintCounts& counts_;
    bool keepsPixels_;
    SDL_Surface* surface_;
    // Turned pictures are resampled into this, and tinted ones copied, then blended from it,
    // where they cannot be blended in place.
    TexturePtr scratch_;
    int scratchWidth_ = 0;
    int scratchHeight_ = 0;
    // The backdrop's pixels under a picture blended in place, read out.
    std::vector<std::uint32_t> backdropPixels_;
};

}  // namespace engine
