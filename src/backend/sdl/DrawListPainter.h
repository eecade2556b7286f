// Draws a draw list with an SDL renderer: the window's and the off-screen one alike.
#pragma once

#include "backend/sdl/CanvasSpace.h"
#include "backend/sdl/FontLibrary.h"
#include "backend/sdl/ImageCache.h"
#include "backend/sdl/TextCache.h"
#include "engine/platform.h"

namespace engine {

class DrawListPainter {
  public:
    DrawListPainter(SDL_Renderer* renderer, FontLibrary& fonts);

    // Clears to black (the letterbox bars) and draws `list` back to front. The renderer's
    // logical units are canvas units with the origin top-left; `scale` is how many output
    // pixels one of them covers, the size images and text are rasterised at.
    void paint(const DrawList& list, float scale);

    const ImageCache& images() const { return images_; }
    const TextCache& texts() const { return texts_; }

  private:
    struct Quad;  // an item's place in output pixels
    Quad place(const DrawItem& item) const;
    void image(const DrawItem& item);
    void text(const DrawItem& item);
    void rect(const DrawItem& item);
    // `pivot` is where the quad turns, from its top-left corner, in output pixels; `flip`
    // holds SDL_RendererFlip bits.
    void copy(const Texture& texture, const Color& tint, PixelRect at, Vec2 pivot, float rotation,
              int flip);
    void quad(SDL_Texture* texture, const SDL_FRect& dst, SDL_FPoint pivot, float rotation,
              SDL_Color color, const SDL_FPoint (&uv)[4]);
    SDL_FRect units(PixelRect pixels) const;

    SDL_Renderer* renderer_;
    ImageCache images_;
    TextCache texts_;
    float scale_ = 1.0f;
    // The software renderer truncates scaled positions to whole pixels: half a pixel more
    // makes it land on the pixel we mean despite rounding in the division.
    float truncationBias_ = 0.0f;
};

}  // namespace engine
