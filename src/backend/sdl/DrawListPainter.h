// Draws a draw list with an SDL renderer: the window's and the off-screen one alike.
#pragma once

#include <vector>

#include "backend/sdl/CanvasSpace.h"
#include "backend/sdl/FontLibrary.h"
#include "backend/sdl/ImageCache.h"
#include "backend/sdl/TextCache.h"
#include "engine/platform.h"

namespace engine {

// The renderer's logical units are canvas units with the origin top-left; `scale` is how many
// output pixels one of them covers, the size images and text are rasterised at.
class DrawListPainter {
  public:
    DrawListPainter(SDL_Renderer* renderer, FontLibrary& fonts);

    // Draws `list` back to front over black (the letterbox bars). With `kept`, the target
    // still holds the last picture painted here, and a renderer that keeps its pixels (the
    // software one) paints again only where the list changed.
    void paint(const DrawList& list, float scale, bool kept);
    // Paints the last list again, all of it: the picture was lost.
    void repaint(float scale);

    // The part of the canvas the last paint drew, in output pixels from the canvas's corner.
    const PixelRect& lastPainted() const { return lastPainted_; }
    const ImageCache& images() const { return images_; }
    const TextCache& texts() const { return texts_; }

  private:
    // An item made ready to draw: its texture found or made, its place in output pixels.
    struct Placed {
        const Texture* texture = nullptr;  // none for a rect
        SDL_Color color{};
        PixelRect at;  // the quad before its turn; empty when nothing is drawn
        Vec2 pivot;    // where it turns, from the quad's top-left corner
        float rotation = 0.0f;
        int flip = 0;      // SDL_RendererFlip bits
        PixelRect bounds;  // every pixel it may touch
    };

    void draw(const std::vector<DrawItem>& items, bool kept);
    Placed place(const DrawItem& item);
    PixelRect quadOf(const DrawItem& item) const;
    Placed placeImage(const DrawItem& item);
    Placed placeText(const DrawItem& item);
    void drawPlaced(const Placed& placed);
    void quad(SDL_Texture* texture, const SDL_FRect& dst, SDL_FPoint pivot, float rotation,
              SDL_Color color, const SDL_FPoint (&uv)[4]);
    SDL_FRect units(PixelRect pixels) const;
    PixelRect canvasPixels() const;

    SDL_Renderer* renderer_;
    bool keepsPixels_ = false;
    ImageCache images_;
    TextCache texts_;
    float scale_ = 1.0f;
    // The software renderer truncates scaled positions to whole pixels: half a pixel more
    // makes it land on the pixel we mean despite rounding in the division.
    float truncationBias_ = 0.0f;
    std::vector<Placed> placed_;
    // The last picture, to see what changed.
    std::vector<DrawItem> lastItems_;
    std::vector<PixelRect> lastBounds_;
    float lastScale_ = 0.0f;
    PixelRect lastPainted_;
};

}  // namespace engine
