// Keeping the backdrop in step with the list: grown as items come to stand still, painted again
// where one under it changed.
#include "render/KeptBackdrop.h"

namespace engine {

void KeptBackdrop::forget() {
    items_ = 0;
    lastFirstChange_ = 0;
}

std::size_t KeptBackdrop::follow(RepaintArea::Change& change, bool copied,
                                 const PlacedItems& placed, BackdropDrawing& drawing) {
    for (PixelRect& area : change.held)
        area = area.grown(1);
    // A change under its items (her breath under the cards, a card drawn from a deck) is
    // painted into it too, where it changed, rather than losing it for the frames it takes to
    // make again; not at once, but when a paint next copies from it: into a frame painted the
    // long way (a landed card not taken in yet) it goes for nothing.
    items_ = change.heldNow;
    if (!change.held.empty()) {
        stale_.insert(stale_.end(), change.held.begin(), change.held.end());
        stale_ = RepaintArea::merged(std::move(stale_));
    }
    const std::size_t held = copied ? holdFor(change.first, placed, drawing) : 0;
    lastFirstChange_ = change.first;
    return held;
}

std::size_t KeptBackdrop::holdFor(std::size_t firstChange, const PlacedItems& placed,
                                  BackdropDrawing& drawing) {
    // Grown whenever more items have come to stand still: a card that landed on a deck.
    if (firstChange > items_ && firstChange == lastFirstChange_ &&
        !grow(firstChange, placed, drawing))
        items_ = 0;
    // A card landing on the deck's top card hides it, which the backdrop shows, and its soft
    // corners would show twice: until the backdrop takes the card in, this paint goes the long
    // way. What a card's middle hides (the rank of the card under a gliding one) it covers.
    for (std::size_t i =
             items_ > PlacedItems::kCoverLookAhead ? items_ - PlacedItems::kCoverLookAhead : 0;
         i < items_; ++i)
        if (placed[i].hiddenBy != PlacedItem::kNobody && placed[i].hiddenBy >= items_ &&
            !placed[i].underOpaque)
            return 0;
    if (items_ > 0 && !stale_.empty()) {
        if (!refresh(stale_, drawing))
            items_ = 0;
        stale_.clear();
    }
    return items_;
}

bool KeptBackdrop::grow(std::size_t count, const PlacedItems& placed, BackdropDrawing& drawing) {
    if (items_ == 0)
        return make(count, drawing);
    // It holds the picture of the items below these, which have not changed: only where the
    // newly still ones lie can the picture of them all differ from it. Drawn there with all of
    // them, what covers what is decided as for a backdrop made anew.
    std::vector<PixelRect> areas;
    for (std::size_t i = items_; i < count; ++i)
        if (!placed[i].bounds.empty())
            areas.push_back(placed[i].bounds.grown(1));
    items_ = count;
    return refresh(RepaintArea::merged(std::move(areas)), drawing);
}

bool KeptBackdrop::make(std::size_t count, BackdropDrawing& drawing) {
    if (targetFormat_ == SDL_PIXELFORMAT_UNKNOWN)
        return false;
    const PixelRect canvas = pass_.canvasPixels();
    int width = 0;
    int height = 0;
    if (texture_)
        SDL_QueryTexture(texture_.get(), nullptr, nullptr, &width, &height);
    // Rows of an odd number of pixels, for the C library's copy of them (see Texture::core).
    if (width != (canvas.width | 1) || height != canvas.height)
        texture_.reset(SDL_CreateTexture(renderer_, targetFormat_, SDL_TEXTUREACCESS_TARGET,
                                         canvas.width | 1, canvas.height));
    if (!texture_ || SDL_SetRenderTarget(renderer_, texture_.get()) != 0) {
        // Painted the long way then.
        texture_.reset();
        targetFormat_ = SDL_PIXELFORMAT_UNKNOWN;
        return false;
    }
    // A target is drawn in its own pixels: this scale puts units where they land on the
    // canvas, whose corner is the target's.
    SDL_RenderSetScale(renderer_, pass_.scale, pass_.scale);
    drawing.drawWhole(count);
    SDL_SetRenderTarget(renderer_, nullptr);
    items_ = count;
    stale_.clear();
    return true;
}

bool KeptBackdrop::refresh(const std::vector<PixelRect>& areas, BackdropDrawing& drawing) {
    if (!texture_ || SDL_SetRenderTarget(renderer_, texture_.get()) != 0)
        return false;
    SDL_RenderSetScale(renderer_, pass_.scale, pass_.scale);
    drawing.drawWithin(items_, areas);
    SDL_SetRenderTarget(renderer_, nullptr);
    return true;
}

}  // namespace engine
