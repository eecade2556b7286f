// The page's canvas: its pixels at the device's pixel ratio, the picture the game paints in
// memory, and the copy of the painted parts onto the canvas.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/backend/DrawList.h"
#include "render/CanvasSpace.h"
#include "render/SdlHandles.h"

namespace engine {

// SDL's window on the canvas (#canvas) gives the page's mouse, touch and key events, but its
// window surface is not used: SDL would copy all of it to the canvas at every present. The
// game paints with the software renderer into a surface of its own, as on the desktop, and only
// the rectangles a paint changed are put on the canvas's 2D context.
class WebCanvas {
  public:
    // The surface's pixels: the compositor's own (its textures are ARGB), so that it blends and
    // copies without changing the order of the channels, which only the rectangles put on the
    // canvas then do, once.
    static constexpr Uint32 kFormat = SDL_PIXELFORMAT_ARGB8888;

    // Opens SDL's window on the canvas once SDL's video has started; null (logged) if it fails.
    static std::unique_ptr<WebCanvas> open();
    ~WebCanvas();
    WebCanvas(const WebCanvas&) = delete;
    WebCanvas& operator=(const WebCanvas&) = delete;

    // The page changed size or pixel ratio (a resize, a turn of the phone, a zoom): the next
    // follow() measures again. Any thread.
    void pageResized();
    // Gives the canvas as many pixels as it shows on the device (its CSS size times the
    // pixel ratio), measured at the first call and after pageResized(); true when that made a
    // new surface and renderer, which hold no picture yet.
    bool follow();

    SDL_Renderer* renderer() const { return renderer_.get(); }
    SDL_Surface* surface() const { return surface_.get(); }
    SDL_Window* window() const { return window_.get(); }
    // Where the shown area lies in the canvas's pixels.
    Letterbox letterbox() const;
    // Makes `area` the renderer's logical size; true when that changed it.
    bool show(const ShownArea& area);
    // A position in SDL's window units (the page's CSS pixels, as SDL reports the mouse) in
    // the renderer's logical units, as SDL's own renderer would report it on the desktop.
    Vec2 toLogical(int x, int y) const;

    // Copies the whole surface onto the canvas, bars and all.
    void presentWhole();
    // Copies `parts` (output pixels from the shown area's corner) onto the canvas.
    void presentParts(const std::vector<PixelRect>& parts);

  private:
    explicit WebCanvas(WindowPtr window);
    bool remake(int width, int height);
    void put(const PixelRect& rect);

    WindowPtr window_;
    SurfacePtr surface_;
    RendererPtr renderer_;
    std::vector<std::uint32_t> staging_;  // a rectangle in the canvas's byte order
    bool measure_ = true;
    Vec2 shownSize_ = ShownArea{}.size;
};

}  // namespace engine
