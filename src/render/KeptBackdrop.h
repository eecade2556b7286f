// The kept picture of the still bottom of a draw list, which a partial paint copies from.
#pragma once

#include <SDL.h>

#include <cstddef>
#include <vector>

#include "render/PaintPass.h"
#include "render/PlacedItems.h"
#include "render/RepaintArea.h"
#include "render/SdlHandles.h"

namespace engine {

// What the backdrop asks of the painter, with the backdrop the renderer's target and the
// renderer's scale the pass's.
class BackdropDrawing {
  public:
    virtual ~BackdropDrawing() = default;
    // The first `count` items over the surround, on all of the canvas.
    virtual void drawWhole(std::size_t count) = 0;
    // The first `count` items again within `areas` (output pixels), the surround under them.
    virtual void drawWithin(std::size_t count, const std::vector<PixelRect>& areas) = 0;
};

// The picture of the list's first `items()` items, which stayed as they are while later ones
// changed (a panel turning over a deck, a gliding card): a partial paint copies it rather than
// painting every item from the felt up. Only where the target keeps pixels.
class KeptBackdrop {
  public:
    // `targetFormat` as in PainterOptions: unknown keeps none.
    KeptBackdrop(SDL_Renderer* renderer, const PaintPass& pass, Uint32 targetFormat)
        : renderer_(renderer), pass_(pass), targetFormat_(targetFormat) {}

    // How many items from the bottom of the list it holds; 0: nothing valid.
    std::size_t items() const { return items_; }
    const TexturePtr& texture() const { return texture_; }
    // A whole paint: what it holds is no longer known to be the list's bottom.
    void forget();
    // Follows a partial paint's `change` from the last list, whose first items() were held:
    // how many items at the bottom of the list it holds for this paint (0: none), when
    // `copied` it is copied from at all; made again when more items have stayed as they are
    // for two paints.
    std::size_t follow(RepaintArea::Change& change, bool copied, const PlacedItems& placed,
                       BackdropDrawing& drawing);

  private:
    std::size_t holdFor(std::size_t firstChange, const PlacedItems& placed,
                        BackdropDrawing& drawing);
    // Makes it hold `count` items, drawing again only where the ones it did not hold yet lie
    // when it holds some; false when it cannot be drawn into.
    bool grow(std::size_t count, const PlacedItems& placed, BackdropDrawing& drawing);
    bool make(std::size_t count, BackdropDrawing& drawing);
    // Paints its items again within `areas`, where they changed; false when it cannot be
    // drawn into.
    bool refresh(const std::vector<PixelRect>& areas, BackdropDrawing& drawing);

    SDL_Renderer* renderer_;
    const PaintPass& pass_;
    Uint32 targetFormat_;
    TexturePtr texture_;
    std::size_t items_ = 0;
    // Where its items changed since it was drawn there, in output pixels: drawn again before
    // a paint copies from it.
    std::vector<PixelRect> stale_;
    std::size_t lastFirstChange_ = 0;
};

}  // namespace engine
