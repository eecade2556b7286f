// Draws a draw list with an SDL renderer: the window's and the off-screen one alike.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/platform.h"
#include "render/CanvasSpace.h"
#include "render/FontLibrary.h"
#include "render/ImageCache.h"
#include "render/TextCache.h"
#include "render/TurnedPicture.h"

namespace engine {

struct PainterOptions {
    // See ImageCache and TextCache: the window's painter does, so that a large picture (the
    // felt) does not hold up a frame, nor pictures and fonts the first one.
    bool rasteriseInBackground = false;
    // The target's pixel format, for a backdrop blended exactly as the target is; unknown
    // paints without one.
    Uint32 targetFormat = SDL_PIXELFORMAT_UNKNOWN;
    // Draws every item, covered or not, and each picture with soft edges in one blended copy
    // even where the texture keeps its covered middle apart (see Texture): the plain way, the
    // same picture, only slower.
    bool plain = false;
    // The surface a software renderer made for one draws into, where turned pictures are
    // blended in place; a window's own surface is found without it.
    SDL_Surface* surface = nullptr;
};

// The renderer's logical units are canvas units with the origin top-left; `scale` is how many
// output pixels one of them covers, the size images and text are rasterised at.
class DrawListPainter {
  public:
    DrawListPainter(SDL_Renderer* renderer, FontLibrary& fonts, PainterOptions options = {});

    // Draws `list`'s shown area back to front over its surround colour, which fills the
    // letterbox bars too; the target's logical size is the area's. With `kept`, the target
    // still holds the last picture painted here, and a renderer that keeps its pixels (the
    // software one) paints again only where the list changed.
    void paint(const DrawList& list, float scale, bool kept);
    // Paints the last list again, all of it: the picture was lost.
    void repaint(float scale);
    // True when a picture made in the background is ready to replace its preview, or texts
    // left out of the first frame can be drawn: the next paint or repaint shows them.
    bool picturesArrived() const { return images_.anyArrived() || texts_.heldBack(); }
    // Waits for the pictures still made in the background; true when there were any, which
    // the next paint or repaint shows.
    bool finishPictures() { return images_.finishPending(); }
    // See ImageCache::firstFrameShown and TextCache.
    void firstFrameShown() {
        images_.firstFrameShown();
        texts_.firstFrameShown();
    }

    // The parts of the shown area the last paint may have changed, in output pixels from its
    // corner; the whole area for a whole paint.
    const std::vector<PixelRect>& lastPainted() const { return lastPainted_; }
    // Whether the target keeps its pixels from one paint to the next (the software renderer).
    bool keepsPixels() const { return keepsPixels_; }
    long long lastPaintedPixels() const;
    // How many items from the bottom of the list the kept picture of the still part holds.
    std::size_t backdropItems() const { return backdropItems_; }
    // How many of them the last paint took from it rather than drawing them (0: none).
    std::size_t lastFromBackdrop() const { return lastFromBackdrop_; }
    // How many pictures (or parts of one) the last paint blended straight into the target's
    // pixels.
    std::size_t lastBlendedInPlace() const { return lastBlendedInPlace_; }
    // How many of them were turned pictures.
    std::size_t lastTurnedInPlace() const { return lastTurnedInPlace_; }
    const ImageCache& images() const { return images_; }
    const TextCache& texts() const { return texts_; }

  private:
    // An item made ready to draw: its texture found or made, its place in output pixels.
    static constexpr std::size_t kNobody = static_cast<std::size_t>(-1);
    struct Placed {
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

    void draw(const std::vector<DrawItem>& items, bool kept);
    // How many items after one are looked at for one that covers it: a card's picture and its
    // rank label come in pairs.
    static constexpr std::size_t kCoverLookAhead = 4;
    // Marks the items that one drawn soon after covers: one whose opaque part holds all of
    // them (a rank label under the next card of a pile), or the same picture upright in the
    // same place (the cards of a pile), of which only the smoothing of the edges would show,
    // doubled.
    void hideCovered();
    static PixelRect opaquePart(const Placed& above);
    // How many items at the bottom of the list the backdrop holds for this partial paint (0:
    // none), after making it again when more items have stayed as they are for two paints.
    std::size_t backdropFor(std::size_t firstChange);
    bool makeBackdrop(std::size_t count);
    // Makes the backdrop hold `count` items, drawing again only where the ones it did not hold
    // yet lie when it holds some; false when it cannot be drawn into.
    bool growBackdrop(std::size_t count);
    // Paints the backdrop's items again within `areas`, where they changed; false when the
    // backdrop cannot be drawn into.
    bool refreshBackdrop(const std::vector<PixelRect>& areas);
    // A partial paint's clip, in logical units, and the output pixels it may reach.
    struct Clip {
        SDL_Rect units;
        PixelRect touched;
    };
    Clip clipFor(const PixelRect& area) const;
    void paintArea(const PixelRect& area, std::size_t backdropItems);
    // True when the first item (the felt) is drawn opaque over all of `area`.
    bool firstCovers(const PixelRect& area) const;
    bool canvasFillsOutput() const;
    Placed place(const DrawItem& item);
    PixelRect quadOf(const DrawItem& item) const;
    Placed placeImage(const DrawItem& item);
    Placed placeText(const DrawItem& item);
    // Within the item's clip, if it has one.
    void drawPlaced(const Placed& placed);
    void drawUnclipped(const Placed& placed);
    // A turned or mirrored picture whose pixels the texture keeps, resampled here.
    void drawTurned(const Placed& placed, const Texture& texture, SDL_Surface* pixels);
    // Resamples it straight into the target's pixels within `area`, blended as SDL would
    // blend it from the scratch texture; false when the target's pixels are not at hand.
    bool blendTurnedInPlace(const Placed& placed, const Texture& texture, SDL_Surface* pixels,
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
    // A picture upright at its own size, whose pixels the texture keeps: blended in place, or
    // tinted or faded, its tinted copy made here and blended as it is. False when it cannot be.
    bool drawOneToOne(const Placed& placed, const Texture& texture);
    bool drawTinted(const Placed& placed, const Texture& texture, const PixelRect& area);
    // The pixels within `area` of `texture` drawn upright at its own size at `at`, tinted by
    // `color`, blended straight into the target's; false when they cannot be.
    bool blendInPlace(const Texture& texture, const PixelRect& at, SDL_Color color,
                      const PixelRect& area);
    // The scratch texture's top-left `area`-sized part, locked for writing.
    bool lockScratch(const PixelRect& area, void*& out, int& pitch);
    // Blends the scratch's part written for `area` there, tinted by `color`.
    void blendScratch(const PixelRect& area, SDL_Color color);
    void copyAroundCore(const Placed& placed, const Texture& texture);
    void quad(SDL_Texture* texture, const SDL_FRect& dst, SDL_FPoint pivot, float rotation,
              SDL_Color color, const SDL_FPoint (&uv)[4]);
    SDL_FRect units(PixelRect pixels) const;
    // The shown area in output pixels, from its corner, as the paint under way measured it.
    PixelRect canvasPixels() const { return canvas_; }
    PixelRect measureCanvas() const;
    void useSurround();

    SDL_Renderer* renderer_;
    bool keepsPixels_ = false;
    bool plain_ = false;
    SDL_Surface* surface_ = nullptr;
    ImageCache images_;
    TextCache texts_;
    float scale_ = 1.0f;
    ShownArea shown_;
    PixelRect canvas_;
    SDL_Color surround_{0, 0, 0, 0xFF};
    // The software renderer truncates scaled positions to whole pixels: half a pixel more
    // makes it land on the pixel we mean despite rounding in the division.
    float truncationBias_ = 0.0f;
    std::vector<Placed> placed_;
    // The output pixels the paint under way may change, and how many items from the bottom
    // of the list it draws (fewer for the backdrop): one covered by an item beyond is drawn.
    PixelRect painting_;
    // The clip of the area being painted, in logical units; none for the whole canvas.
    std::optional<SDL_Rect> areaClip_;
    std::size_t drawLimit_ = 0;
    // Turned pictures are resampled into this, and tinted ones copied, then blended from it,
    // where they cannot be blended in place.
    TexturePtr scratch_;
    int scratchWidth_ = 0;
    int scratchHeight_ = 0;
    // The last picture, to see what changed.
    std::vector<DrawItem> lastItems_;
    std::vector<PixelRect> lastBounds_;
    float lastScale_ = 0.0f;
    ShownArea lastShown_;
    std::vector<PixelRect> lastPainted_;
    // The picture of the list's first `backdropItems_` items, which stayed as they are while
    // later ones changed (a panel turning over a deck, a gliding card): a partial paint copies
    // it rather than painting every item from the felt up. Only where the target keeps pixels.
    Uint32 targetFormat_;
    TexturePtr backdrop_;
    // Its pixels under a picture blended in place, read out.
    std::vector<std::uint32_t> backdropPixels_;
    std::size_t backdropItems_ = 0;  // 0: the backdrop holds nothing valid
    // Where its items changed since it was drawn there, in output pixels: drawn again before
    // a paint copies from it.
    std::vector<PixelRect> staleInBackdrop_;
    std::size_t lastFirstChange_ = 0;
    std::size_t lastBlendedInPlace_ = 0;
    std::size_t lastTurnedInPlace_ = 0;
    std::size_t lastFromBackdrop_ = 0;
};

}  // namespace engine
