// Sizing the canvas to the device's pixels and putting the painted rectangles on it.
#include "backend/web/WebCanvas.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/core/Log.h"

namespace engine {

namespace {
constexpr const char* kCanvas = "#canvas";
// At most this many pixels (a megabyte) are staged for the canvas at once.
constexpr int kStagingPixels = 256 * 1024;

// `width` x `height` pixels at `first` (RGBA bytes, row after row) onto the canvas at x, y. The
// heap is shared with the workers, and a canvas takes no view of shared memory, so they are
// copied into an image of the rectangle's size, kept for the next rectangle of that size.
EM_JS(void, brisko_canvas_put, (const unsigned char* first, int x, int y, int width, int height), {
    let context = Module["briskoContext"];
    if (!context) {
        context = Module["canvas"].getContext("2d", {alpha : false});
        Module["briskoContext"] = context;
    }
    let image = Module["briskoImage"];
    if (!image || image.width != width || image.height != height) {
        image = context.createImageData(width, height);
        Module["briskoImage"] = image;
    }
    image.data.set(HEAPU8.subarray(first, first + width * height * 4));
    context.putImageData(image, x, y);
});

struct CssSize {
    double width = 0.0;
    double height = 0.0;
};

CssSize cssSize() {
    CssSize size;
    if (emscripten_get_element_css_size(kCanvas, &size.width, &size.height) !=
        EMSCRIPTEN_RESULT_SUCCESS)
        return {};
    return size;
}

int whole(double pixels) {
    return std::max(1, static_cast<int>(std::lround(pixels)));
}
}  // namespace

std::unique_ptr<WebCanvas> WebCanvas::open() {
    const CssSize css = cssSize();
    // Not resizable for SDL: its resize handler would set the canvas's size on its own, and
    // clear its picture, whenever the page's window changes; follow() does that here.
    WindowPtr window(SDL_CreateWindow("Brisko", 0, 0, whole(css.width), whole(css.height),
                                      SDL_WINDOW_ALLOW_HIGHDPI));
    if (!window) {
        Log::error(std::string("cannot open the canvas: ") + SDL_GetError());
        return nullptr;
    }
    return std::unique_ptr<WebCanvas>(new WebCanvas(std::move(window)));
}

WebCanvas::WebCanvas(WindowPtr window) : window_(std::move(window)) {}

WebCanvas::~WebCanvas() {
    renderer_.reset();
    surface_.reset();
    window_.reset();
}

void WebCanvas::pageResized() {
    measure_ = true;
}

bool WebCanvas::follow() {
    if (!measure_)
        return false;
    measure_ = false;
    const CssSize css = cssSize();
    const double ratio = emscripten_get_device_pixel_ratio();
    const int width = whole(css.width * ratio);
    const int height = whole(css.height * ratio);
    if (surface_ && surface_->w == width && surface_->h == height)
        return false;
    // SDL's window keeps the page's size in CSS pixels, the units of its mouse positions; it
    // sets the canvas's size on the way, which is then set to the exact one.
    SDL_SetWindowSize(window_.get(), whole(css.width), whole(css.height));
    emscripten_set_canvas_element_size(kCanvas, width, height);
    return remake(width, height);
}

bool WebCanvas::remake(int width, int height) {
    renderer_.reset();
    surface_.reset(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, kFormat));
    if (surface_)
        renderer_.reset(SDL_CreateSoftwareRenderer(surface_.get()));
    if (!renderer_) {
        Log::error(std::string("cannot paint a canvas of ") + std::to_string(width) + " x " +
                   std::to_string(height) + " pixels: " + SDL_GetError());
        surface_.reset();
        return false;
    }
    SDL_RenderSetLogicalSize(renderer_.get(), static_cast<int>(shownSize_.x),
                             static_cast<int>(shownSize_.y));
    SDL_RenderSetIntegerScale(renderer_.get(), SDL_FALSE);
    Log::info("canvas of " + std::to_string(width) + " x " + std::to_string(height) +
              " pixels at a pixel ratio of " + std::to_string(emscripten_get_device_pixel_ratio()));
    return true;
}

Letterbox WebCanvas::letterbox() const {
    if (!surface_)
        return Letterbox::fit(0, 0, shownSize_);
    return Letterbox::fit(surface_->w, surface_->h, shownSize_);
}

bool WebCanvas::show(const ShownArea& area) {
    const Vec2 size{std::round(area.size.x), std::round(area.size.y)};
    if (size == shownSize_ || size.x < 1.0f || size.y < 1.0f)
        return false;
    shownSize_ = size;
    if (renderer_)
        SDL_RenderSetLogicalSize(renderer_.get(), static_cast<int>(size.x),
                                 static_cast<int>(size.y));
    return true;
}

Vec2 WebCanvas::toLogical(int x, int y) const {
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(window_.get(), &width, &height);
    if (width <= 0 || height <= 0)
        return {};
    return CanvasSpace::logicalFromWindowFraction(
        {static_cast<float>(x) / static_cast<float>(width),
         static_cast<float>(y) / static_cast<float>(height)},
        letterbox());
}

void WebCanvas::presentWhole() {
    if (surface_)
        put({0, 0, surface_->w, surface_->h});
}

void WebCanvas::presentParts(const std::vector<PixelRect>& parts) {
    const PixelRect viewport = letterbox().viewport;
    for (const PixelRect& part : parts)
        put({viewport.x + part.x, viewport.y + part.y, part.width, part.height});
}

void WebCanvas::put(const PixelRect& rect) {
    if (!surface_)
        return;
    const PixelRect inside = rect.intersected({0, 0, surface_->w, surface_->h});
    if (inside.empty())
        return;
    // The canvas takes RGBA bytes; the surface holds ARGB words. Red and blue change places on
    // the way, opaque whatever the surface's alpha says, a band of rows at a time: a whole
    // canvas of a wide screen at 2x and more would take a staging copy of as many megabytes.
    const int bandRows = std::max(1, kStagingPixels / inside.width);
    for (int top = 0; top < inside.height; top += bandRows) {
        const int rows = std::min(bandRows, inside.height - top);
        staging_.resize(static_cast<std::size_t>(inside.width) * static_cast<std::size_t>(rows));
        std::uint32_t* out = staging_.data();
        for (int line = 0; line < rows; ++line) {
            const auto* in =
                reinterpret_cast<const std::uint32_t*>(
                    static_cast<const unsigned char*>(surface_->pixels) +
                    static_cast<std::ptrdiff_t>(inside.y + top + line) * surface_->pitch) +
                inside.x;
            for (int column = 0; column < inside.width; ++column) {
                const std::uint32_t argb = in[column];
                *out++ = 0xFF000000u | (argb & 0x0000FF00u) | ((argb >> 16) & 0xFFu) |
                         ((argb & 0xFFu) << 16);
            }
        }
        brisko_canvas_put(reinterpret_cast<const unsigned char*>(staging_.data()), inside.x,
                          inside.y + top, inside.width, rows);
    }
}

}  // namespace engine
