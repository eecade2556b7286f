// A draw list's items made ready to draw: textures found or made, places in output pixels, and
// which of them an item drawn soon after covers.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/backend/DrawList.h"
#include "render/CanvasSpace.h"
#include "render/ImageCache.h"
#include "render/TextCache.h"

namespace engine {

// An item made ready to draw: its texture found or made, its place in output pixels.
struct PlacedItem {
    static constexpr std::size_t kNobody = static_cast<std::size_t>(-1);
    const Texture* texture = nullptr;  // none for a rect
    SDL_Color color{};
    PixelRect at;  // the quad before its turn; empty when nothing is drawn
    Vec2 pivot;    // where it turns, from the quad's top-left corner
    float rotation = 0.0f;
    int flip = 0;      // SDL_RendererFlip bits
    PixelRect bounds;  // every pixel it may touch
    bool clipped = false;
    PixelRect clip;  // when clipped, the only pixels it may draw
    // The item drawn after it that covers it all (kNobody: none): where that one is drawn
    // too, this one is not.
    std::size_t hiddenBy = kNobody;
    // Hidden under that one's opaque part, which is drawn over every pixel of it: drawn
    // or not, the picture is the same.
    bool underOpaque = false;
};

class PlacedItems {
  public:
    // How many items after one are looked at for one that covers it: a card's picture and its
    // rank label come in pairs.
    static constexpr std::size_t kCoverLookAhead = 4;

    PlacedItems(ImageCache& images, TextCache& texts) : images_(images), texts_(texts) {}

    // Every item's texture is looked up, drawn or not, so that the caches keep what is shown;
    // `scale` is how many output pixels a canvas unit covers.
    void place(const std::vector<DrawItem>& items, float scale, const ShownArea& shown);
    // Marks the items that one drawn soon after covers: one whose opaque part holds all of
    // them (a rank label under the next card of a pile), or the same picture upright in the
    // same place (the cards of a pile), of which only the smoothing of the edges would show,
    // doubled.
    void hideCovered();
    // The part of `above` that is drawn opaque over whatever lies below.
    static PixelRect opaquePart(const PlacedItem& above);
    // True when the first item (the felt) is drawn opaque over all of `area`.
    bool firstCovers(const PixelRect& area) const;

    std::size_t size() const { return items_.size(); }
    const PlacedItem& operator[](std::size_t i) const { return items_[i]; }
    // What each item may touch, in the list's order.
    std::vector<PixelRect> bounds() const;

  private:
    PlacedItem placeOne(const DrawItem& item);
    PixelRect quadOf(const DrawItem& item) const;
    PlacedItem placeImage(const DrawItem& item);
    PlacedItem placeText(const DrawItem& item);

    ImageCache& images_;
    TextCache& texts_;
    float scale_ = 1.0f;
    ShownArea shown_;
    std::vector<PlacedItem> items_;
};

}  // namespace engine
