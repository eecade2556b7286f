// Draws a draw list with an SDL renderer: the window's and the off-screen one alike.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/backend/DrawList.h"
#include "render/CanvasSpace.h"
#include "render/FontLibrary.h"
#include "render/ImageCache.h"
#include "render/KeptBackdrop.h"
#include "render/PaintPass.h"
#include "render/PaintedList.h"
#include "render/PictureBlender.h"
#include "render/PlacedItems.h"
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
class DrawListPainter : private BackdropDrawing {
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
    std::size_t backdropItems() const { return backdrop_.items(); }
    // What the last paint did: see PaintCounts.
    const PaintCounts& lastCounts() const { return counts_; }
    const ImageCache& images() const { return images_; }
    const TextCache& texts() const { return texts_; }

  private:
    // `changes`: the list's record of what changed since the one written before it; null for a
    // repaint of the last list.
    void draw(const std::vector<DrawItem>& items, bool kept, const DrawChanges* changes);
    void drawWhole(std::size_t count) override;
    void drawWithin(std::size_t count, const std::vector<PixelRect>& areas) override;
    // A partial paint's clip, in logical units, and the output pixels it may reach.
    struct Clip {
        SDL_Rect units;
        PixelRect touched;
    };
    Clip clipFor(const PixelRect& area) const;
    void paintArea(const PixelRect& area, std::size_t backdropItems);
    bool canvasFillsOutput() const;
    // Within the item's clip, if it has one.
    void drawPlaced(const PlacedItem& placed);
    void drawUnclipped(const PlacedItem& placed);
    void copyAroundCore(const PlacedItem& placed, const Texture& texture);
    void quad(SDL_Texture* texture, const SDL_FRect& dst, SDL_FPoint pivot, float rotation,
              SDL_Color color, const SDL_FPoint (&uv)[4]);
    void useSurround();
    // The shown area in output pixels for the paint under way: see PaintPass::canvas.
    PixelRect measureCanvas() const;
    static bool isSoftware(SDL_Renderer* renderer);

    SDL_Renderer* renderer_;
    bool keepsPixels_ = false;
    bool plain_ = false;
    ImageCache images_;
    TextCache texts_;
    SDL_Color surround_{0, 0, 0, 0xFF};
    PaintPass pass_;
    PlacedItems placed_{images_, texts_};
    PaintedList painted_;
    std::vector<PixelRect> lastPainted_;
    KeptBackdrop backdrop_;
    PaintCounts counts_;
    PictureBlender blender_;
};

}  // namespace engine
