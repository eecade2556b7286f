// Placing quads on whole output pixels, so that a texture rasterised at its drawn size is copied
// one to one: sharp, and without the software renderer's scaling. Only the changed part of a
// picture is painted again where the target keeps its pixels.
#include "render/DrawListPainter.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/WorldRect.h"
#include "render/OpaqueCore.h"
#include "render/PaintArithmetic.h"
#include "render/RepaintArea.h"
#include "render/TurnedPicture.h"

namespace engine {
// It draws into a surface that holds its pixels from frame to frame; a GPU's back buffer is
// undefined after each present.
bool DrawListPainter::isSoftware(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    return SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
}

DrawListPainter::DrawListPainter(SDL_Renderer* renderer, FontLibrary& fonts, PainterOptions options)
    : renderer_(renderer),
      keepsPixels_(isSoftware(renderer)),
      plain_(options.plain),
      images_(renderer, options.rasteriseInBackground),
      texts_(renderer, fonts, options.rasteriseInBackground),
      backdrop_(renderer, pass_, options.targetFormat),
      blender_(renderer, pass_, backdrop_.texture(), counts_, keepsPixels_, options.surface) {
    if (keepsPixels_)
        pass_.truncationBias = 0.5f;
}

void DrawListPainter::paint(const DrawList& list, float scale, bool kept) {
    pass_.scale = scale;
    pass_.shown = list.shown;
    surround_ = colorOf(pass_.shown.surround);
    surround_.a = 0xFF;
    draw(list.items, kept && keepsPixels_ && painted_.isSameView(scale, pass_.shown),
         &list.changes);
}

void DrawListPainter::repaint(float scale) {
    pass_.scale = scale;
    const std::vector<DrawItem> items = painted_.takeItems();
    draw(items, false, nullptr);
}

void DrawListPainter::useSurround() {
    SDL_SetRenderDrawColor(renderer_, surround_.r, surround_.g, surround_.b, 0xFF);
}

long long DrawListPainter::lastPaintedPixels() const {
    long long pixels = 0;
    for (const PixelRect& area : lastPainted_)
        pixels += area.area();
    return pixels;
}

// As SDL's letterbox: along the side the area fills, the output's whole length. The area's
// length times the scale can fall a hair short of it (1920 x 1000 / 1920 is 999.99994 in
// floats), and rounded down it would leave the last row out of every paint and present.
PixelRect DrawListPainter::measureCanvas() const {
    int width = 0;
    int height = 0;
    if (SDL_GetRendererOutputSize(renderer_, &width, &height) == 0) {
        const Letterbox box = Letterbox::fit(width, height, pass_.shown.size);
        if (box.scale == pass_.scale)
            return {0, 0, box.viewport.width, box.viewport.height};
    }
    return {0, 0, static_cast<int>(std::floor(pass_.shown.size.x * pass_.scale)),
            static_cast<int>(std::floor(pass_.shown.size.y * pass_.scale))};
}

void DrawListPainter::draw(const std::vector<DrawItem>& items, bool kept,
                           const DrawChanges* changes) {
    const DrawChanges* known = changes ? painted_.knownFrom(*changes) : nullptr;
    // A preview replaced by its picture is not a change of the list: all is painted again.
    if (images_.collectArrivals())
        kept = false;
    counts_ = {};
    pass_.canvas = measureCanvas();
    placed_.place(items, pass_.scale, pass_.shown);
    if (!plain_)
        placed_.hideCovered();
    std::vector<PixelRect> bounds = placed_.bounds();
    const PixelRect canvas = pass_.canvasPixels();
    std::vector<PixelRect> areas{canvas};
    std::size_t backdropItems = 0;
    if (kept) {
        bool whole = false;
        RepaintArea::Change change =
            painted_.changeTo(items, bounds, backdrop_.items(), canvas, known, whole);
        areas = std::move(change.parts);
        backdropItems = backdrop_.follow(change, !whole && !areas.empty(), placed_, *this);
    } else {
        backdrop_.forget();
    }
    lastPainted_.clear();
    counts_.fromBackdrop = backdropItems;
    for (const PixelRect& area : areas)
        paintArea(area, backdropItems);
    SDL_RenderSetClipRect(renderer_, nullptr);
    painted_.remember(items, std::move(bounds), pass_.scale, pass_.shown, known,
                      changes ? changes->serial() : painted_.serial());
    images_.endFrame();
    texts_.endFrame();
}

void DrawListPainter::drawWhole(std::size_t count) {
    useSurround();
    SDL_RenderClear(renderer_);
    pass_.painting = pass_.canvasPixels();
    pass_.areaClip.reset();
    pass_.drawLimit = count;
    for (std::size_t i = 0; i < count; ++i)
        drawPlaced(placed_[i]);
}

void DrawListPainter::drawWithin(std::size_t count, const std::vector<PixelRect>& areas) {
    pass_.drawLimit = count;
    for (const PixelRect& area : areas) {
        const Clip clip = clipFor(area);
        pass_.areaClip = clip.units;
        SDL_RenderSetClipRect(renderer_, &clip.units);
        if (!placed_.firstCovers(clip.touched)) {
            SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
            useSurround();
            SDL_RenderFillRect(renderer_, nullptr);
        }
        pass_.painting = clip.touched;
        for (std::size_t i = 0; i < count; ++i)
            if (placed_[i].bounds.overlaps(clip.touched))
                drawPlaced(placed_[i]);
    }
    pass_.areaClip.reset();
    SDL_RenderSetClipRect(renderer_, nullptr);
}

// The clip is in whole logical units, so it reaches up to a unit past the area; the clip clears
// exactly what it lets through, and every item reaching it is drawn.
DrawListPainter::Clip DrawListPainter::clipFor(const PixelRect& area) const {
    const int left = static_cast<int>(std::floor(area.x / pass_.scale));
    const int top = static_cast<int>(std::floor(area.y / pass_.scale));
    return {{left, top, static_cast<int>(std::ceil((area.x + area.width) / pass_.scale)) - left,
             static_cast<int>(std::ceil((area.y + area.height) / pass_.scale)) - top},
            area.grown(static_cast<int>(std::ceil(pass_.scale)) + 1)};
}

bool DrawListPainter::canvasFillsOutput() const {
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(renderer_, &width, &height);
    const PixelRect canvas = pass_.canvasPixels();
    return canvas.width == width && canvas.height == height;
}

void DrawListPainter::paintArea(const PixelRect& area, std::size_t backdropItems) {
    const PixelRect canvas = pass_.canvasPixels();
    PixelRect touched = area;
    // Where the first item to draw (the felt) covers it all, what was there needs no clearing.
    pass_.areaClip.reset();
    if (area == canvas) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        if (!(placed_.firstCovers(canvas) && canvasFillsOutput())) {
            useSurround();
            SDL_RenderClear(renderer_);
        }
    } else if (!area.empty()) {
        const Clip clip = clipFor(area);
        touched = clip.touched;
        pass_.areaClip = clip.units;
        SDL_RenderSetClipRect(renderer_, &clip.units);
        if (backdropItems > 0) {
            const SDL_Rect from{0, 0, canvas.width, canvas.height};
            const SDL_FRect whole = pass_.units(canvas);
            SDL_Texture* backdrop = backdrop_.texture().get();
            SDL_SetTextureBlendMode(backdrop, SDL_BLENDMODE_NONE);
            SDL_RenderCopyF(renderer_, backdrop, &from, &whole);
        } else if (!placed_.firstCovers(touched)) {
            SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
            useSurround();
            SDL_RenderFillRect(renderer_, nullptr);
        }
    }
    if (area.empty())
        return;
    pass_.painting = touched;
    pass_.drawLimit = placed_.size();
    lastPainted_.push_back(touched.intersected(canvas));
    for (std::size_t i = backdropItems; i < placed_.size(); ++i)
        if (placed_[i].bounds.overlaps(touched))
            drawPlaced(placed_[i]);
}

void DrawListPainter::drawPlaced(const PlacedItem& placed) {
    if (placed.hiddenBy < pass_.drawLimit || placed.at.empty())
        return;
    if (!placed.clipped) {
        drawUnclipped(placed);
        return;
    }
    // Whole logical units inside the clip, so that nothing reaches a pixel beyond it.
    const PixelRect inside = placed.clip.intersected(pass_.painting);
    const int left = static_cast<int>(std::ceil(inside.x / pass_.scale));
    const int top = static_cast<int>(std::ceil(inside.y / pass_.scale));
    const SDL_Rect clip{
        left, top, static_cast<int>(std::floor((inside.x + inside.width) / pass_.scale)) - left,
        static_cast<int>(std::floor((inside.y + inside.height) / pass_.scale)) - top};
    if (clip.w <= 0 || clip.h <= 0)
        return;
    SDL_RenderSetClipRect(renderer_, &clip);
    drawUnclipped(placed);
    SDL_RenderSetClipRect(renderer_, pass_.areaClip ? &*pass_.areaClip : nullptr);
}

void DrawListPainter::drawUnclipped(const PlacedItem& placed) {
    const SDL_FRect dst = pass_.units(placed.at);
    const SDL_FPoint pivot{dst.x + placed.pivot.x / pass_.scale,
                           dst.y + placed.pivot.y / pass_.scale};
    const SDL_Color color = placed.color;
    if (!placed.texture) {
        SDL_SetRenderDrawBlendMode(renderer_,
                                   color.a == 0xFF ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
        if (placed.rotation == 0.0f) {
            SDL_RenderFillRectF(renderer_, &dst);
            return;
        }
        const SDL_FPoint noTexture[4] = {};
        quad(nullptr, dst, pivot, placed.rotation, color, noTexture);
        return;
    }
    const Texture& texture = *placed.texture;
    SDL_Texture* handle = texture.handle.get();
    SDL_SetTextureBlendMode(
        handle, texture.opaque && color.a == 0xFF ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    if (placed.rotation == 0.0f && placed.flip == 0) {
        const bool oneToOne =
            texture.width == placed.at.width && texture.height == placed.at.height;
        SDL_SetTextureScaleMode(handle, oneToOne ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
        SDL_SetTextureColorMod(handle, color.r, color.g, color.b);
        SDL_SetTextureAlphaMod(handle, color.a);
        const SDL_Rect area = texture.area();
        if (oneToOne && color.a == 0xFF && texture.core && !plain_)
            copyAroundCore(placed, texture);
        else if (!(oneToOne && blender_.drawOneToOne(placed, texture)))
            SDL_RenderCopyF(renderer_, handle, &area, &dst);
        return;
    }
    // Turned and mirrored pictures whose pixels the texture keeps are resampled here; others
    // are drawn as textured triangles: SDL 2.26's software SDL_RenderCopyEx turns at logical
    // size and misplaces the result beside letterbox bars.
    if (SDL_Surface* pixels = texture.turnable()) {
        blender_.drawTurned(placed, texture, pixels);
        return;
    }
    const float right = texture.widthShare;
    const float left = (placed.flip & SDL_FLIP_HORIZONTAL) ? right : 0.0f;
    const float top = (placed.flip & SDL_FLIP_VERTICAL) ? 1.0f : 0.0f;
    const SDL_FPoint uv[4] = {
        {left, top}, {right - left, top}, {right - left, 1 - top}, {left, 1 - top}};
    // The tint goes with the corners: geometry takes no texture modulation.
    SDL_SetTextureColorMod(handle, 0xFF, 0xFF, 0xFF);
    SDL_SetTextureAlphaMod(handle, 0xFF);
    quad(handle, dst, pivot, placed.rotation, color, uv);
}

// The same picture as one blended copy: the middle copied as it is, the frame around blended,
// in place where it can be.
void DrawListPainter::copyAroundCore(const PlacedItem& placed, const Texture& texture) {
    const PixelRect& at = placed.at;
    const SDL_Color color = placed.color;
    const PixelRect& core = texture.coreAt;
    SDL_Texture* middle = texture.core.get();
    SDL_SetTextureBlendMode(middle, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(middle, color.r, color.g, color.b);
    const SDL_Rect all{0, 0, core.width, core.height};
    const SDL_FRect middleAt = pass_.units({at.x + core.x, at.y + core.y, core.width, core.height});
    SDL_RenderCopyF(renderer_, middle, &all, &middleAt);
    PixelRect frame[4];
    const int parts = OpaqueCore::outside({0, 0, texture.width, texture.height}, core, frame);
    for (int i = 0; i < parts; ++i) {
        const PixelRect& part = frame[i];
        const PixelRect pixels{at.x + part.x, at.y + part.y, part.width, part.height};
        // Tinted, SDL blends it in its generic routine, which rounds otherwise.
        if (isWhite(color) && !placed.clipped &&
            blender_.blendInPlace(texture, at, color,
                                  pixels.intersected(placed.bounds).intersected(pass_.painting)))
            continue;
        const SDL_Rect from{part.x, part.y, part.width, part.height};
        const SDL_FRect to = pass_.units(pixels);
        SDL_RenderCopyF(renderer_, texture.handle.get(), &from, &to);
    }
}

// Four triangles about the centre: SDL's software renderer takes two triangles that make an
// upright rectangle for a copy, and its own copy of a mirrored or half-turned one goes wrong.
void DrawListPainter::quad(SDL_Texture* texture, const SDL_FRect& dst, SDL_FPoint pivot,
                           float rotation, SDL_Color color, const SDL_FPoint (&uv)[4]) {
    SDL_FPoint corners[4];
    turnedCorners(dst.x, dst.y, dst.w, dst.h, pivot, rotation, corners);
    SDL_Vertex vertices[5];
    for (int i = 0; i < 4; ++i)
        vertices[i] = {corners[i], color, uv[i]};
    vertices[4] = {{(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2},
                   color,
                   {(uv[0].x + uv[2].x) / 2, (uv[0].y + uv[2].y) / 2}};
    const int order[12] = {4, 0, 1, 4, 1, 2, 4, 2, 3, 4, 3, 0};
    SDL_RenderGeometry(renderer_, texture, vertices, 5, order, 12);
}

}  // namespace engine
