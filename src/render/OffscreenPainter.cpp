// The software renderer on a surface, sharing the window's drawing code.
#include "render/OffscreenPainter.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "render/PngWriter.h"

namespace engine {

OffscreenPainter::OffscreenPainter() = default;
OffscreenPainter::~OffscreenPainter() = default;

bool OffscreenPainter::ready(const ShownArea& shown) {
    if (failed_)
        return false;
    // One canvas unit a pixel: the picture is the shown area, made again when it changes size.
    const int width = static_cast<int>(std::lround(shown.size.x));
    const int height = static_cast<int>(std::lround(shown.size.y));
    if (painter_ && canvas_->w == width && canvas_->h == height)
        return true;
    painter_.reset();
    renderer_.reset();
    canvas_.reset(SDL_CreateRGBSurfaceWithFormat(0, std::max(width, 1), std::max(height, 1), 32,
                                                 SDL_PIXELFORMAT_ARGB8888));
    if (canvas_)
        renderer_.reset(SDL_CreateSoftwareRenderer(canvas_.get()));
    if (!renderer_) {
        Log::error(std::string("cannot draw off-screen: ") + SDL_GetError());
        failed_ = true;
        return false;
    }
    if (!fonts_)
        fonts_ = std::make_unique<FontLibrary>();
    painter_ = std::make_unique<DrawListPainter>(renderer_.get(), *fonts_,
                                                 PainterOptions{.surface = canvas_.get()});
    return true;
}

SDL_Surface* OffscreenPainter::paint(const DrawList& list) {
    if (!ready(list.shown))
        return nullptr;
    // The canvas holds the last picture: only what changed since is painted again.
    painter_->paint(list, 1.0f, true);
    // The renderer batches its commands; the surface holds the picture once they have run.
    SDL_RenderFlush(renderer_.get());
    return canvas_.get();
}

bool OffscreenPainter::paintToPng(const DrawList& list, const std::string& pngPath) {
    SDL_Surface* picture = paint(list);
    if (!picture) {
        Log::error("no picture was written to " + pngPath);
        return false;
    }
    return PngWriter::writeNow(picture, pngPath);
}

}  // namespace engine
