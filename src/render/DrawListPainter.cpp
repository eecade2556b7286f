// Placing quads on whole output pixels, so that a texture rasterised at its drawn size is copied
// one to one: sharp, and without the software renderer's scaling. Only the changed part of a
// picture is painted again where the target keeps its pixels.
#include "render/DrawListPainter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/ui/WorldRect.h"
#include "render/OpaqueCore.h"
#include "render/RepaintArea.h"
#include "render/TurnedPicture.h"

namespace engine {
namespace {

// Changes that cover more than this share of the canvas are painted as a whole.
constexpr double kLargestPartialShare = 0.5;

Uint8 channel(float value) {
    return static_cast<Uint8>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}

SDL_Color colorOf(const Color& color) {
    return {channel(color.r), channel(color.g), channel(color.b), channel(color.a)};
}

std::uint32_t rgbOf(const Color& color) {
    return static_cast<std::uint32_t>(channel(color.r)) << 16 |
           static_cast<std::uint32_t>(channel(color.g)) << 8 | channel(color.b);
}

int snap(float pixels) {
    return static_cast<int>(std::lround(pixels));
}

// The quad `at` turned by `rotation` degrees about `pivot` (from its top-left corner), as
// corners in the order top-left, top-right, bottom-right, bottom-left. Counter-clockwise on
// screen, in units whose y grows downwards.
void turnedCorners(float x, float y, float w, float h, SDL_FPoint pivot, float rotation,
                   SDL_FPoint (&out)[4]) {
    const float turn = rotation * std::numbers::pi_v<float> / 180.0f;
    const float c = std::cos(turn);
    const float s = std::sin(turn);
    const SDL_FPoint corners[4] = {{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}};
    for (int i = 0; i < 4; ++i) {
        const float dx = corners[i].x - pivot.x;
        const float dy = corners[i].y - pivot.y;
        out[i] = {pivot.x + dx * c + dy * s, pivot.y - dx * s + dy * c};
    }
}

// How many times smaller than its picture at rest an item is drawn: 1 draws it as rasterised at
// its own size. Turned and mirrored items are resampled from a picture of their drawn size.
float shrinkOf(const DrawItem& item) {
    const bool shrunk = item.shrink > 0.0f && item.shrink < 1.0f;
    const bool upright = item.rotation == 0.0f && item.size.x > 0.0f && item.size.y > 0.0f;
    return shrunk && upright ? item.shrink : 1.0f;
}

bool white(SDL_Color c) {
    return c.r == 0xFF && c.g == 0xFF && c.b == 0xFF && c.a == 0xFF;
}

}  // namespace

DrawListPainter::DrawListPainter(SDL_Renderer* renderer, FontLibrary& fonts, PainterOptions options)
    : renderer_(renderer),
      plain_(options.plain),
      surface_(options.surface),
      images_(renderer, options.rasteriseInBackground),
      texts_(renderer, fonts, options.rasteriseInBackground),
      targetFormat_(options.targetFormat) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE)) {
        truncationBias_ = 0.5f;
        // It draws into a surface that holds its pixels from frame to frame; a GPU's back
        // buffer is undefined after each present.
        keepsPixels_ = true;
    }
}

void DrawListPainter::paint(const DrawList& list, float scale, bool kept) {
    scale_ = scale;
    shown_ = list.shown;
    surround_ = colorOf(shown_.surround);
    surround_.a = 0xFF;
    draw(list.items, kept && keepsPixels_ && scale == lastScale_ && shown_ == lastShown_);
}

void DrawListPainter::repaint(float scale) {
    scale_ = scale;
    const std::vector<DrawItem> items = std::move(lastItems_);
    draw(items, false);
}

void DrawListPainter::useSurround() {
    SDL_SetRenderDrawColor(renderer_, surround_.r, surround_.g, surround_.b, 0xFF);
}

// The part of `above` that is drawn opaque over whatever lies below: all of an opaque picture
// or rectangle, the covered middle of one with soft edges; empty when it is turned or faded.
PixelRect DrawListPainter::opaquePart(const Placed& above) {
    // A hidden one counts too: what covers it covers all its opaque part.
    if (above.rotation != 0.0f || above.flip != 0 || above.color.a != 0xFF || above.clipped)
        return {};
    if (!above.texture)
        return above.at;
    const Texture& texture = *above.texture;
    if (texture.opaque && texture.handle)
        return above.at;
    const bool oneToOne = texture.width == above.at.width && texture.height == above.at.height;
    if (!texture.core || !oneToOne)
        return {};
    return {above.at.x + texture.coreAt.x, above.at.y + texture.coreAt.y, texture.coreAt.width,
            texture.coreAt.height};
}

void DrawListPainter::hideCovered() {
    if (plain_)
        return;
    for (std::size_t i = placed_.size(); i-- > 0;) {
        Placed& below = placed_[i];
        const std::size_t last = std::min(placed_.size(), i + 1 + kCoverLookAhead);
        for (std::size_t j = i + 1; j < last && below.hiddenBy == kNobody; ++j) {
            const Placed& above = placed_[j];
            const bool samePicture = below.texture && below.texture == above.texture &&
                                     below.at == above.at && below.rotation == 0.0f &&
                                     above.rotation == 0.0f && below.flip == above.flip &&
                                     white(below.color) && white(above.color);
            below.underOpaque = opaquePart(above).contains(below.bounds);
            if (samePicture || below.underOpaque)
                below.hiddenBy = j;
        }
    }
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
        const Letterbox box = Letterbox::fit(width, height, shown_.size);
        if (box.scale == scale_)
            return {0, 0, box.viewport.width, box.viewport.height};
    }
    return {0, 0, static_cast<int>(std::floor(shown_.size.x * scale_)),
            static_cast<int>(std::floor(shown_.size.y * scale_))};
}

void DrawListPainter::draw(const std::vector<DrawItem>& items, bool kept) {
    // A preview replaced by its picture is not a change of the list: all is painted again.
    if (images_.collectArrivals())
        kept = false;
    canvas_ = measureCanvas();
    placed_.clear();
    lastBlendedInPlace_ = 0;
    lastTurnedInPlace_ = 0;
    std::vector<PixelRect> bounds;
    bounds.reserve(items.size());
    // Every item's texture is looked up, drawn or not, so that the caches keep what is shown.
    for (const DrawItem& item : items) {
        placed_.push_back(place(item));
        bounds.push_back(placed_.back().bounds);
    }
    hideCovered();
    const PixelRect canvas = canvasPixels();
    std::vector<PixelRect> areas{canvas};
    std::size_t backdropItems = 0;
    if (kept) {
        RepaintArea::Change change =
            RepaintArea::between(lastItems_, lastBounds_, items, bounds, backdropItems_);
        areas = std::move(change.parts);
        long long pixels = 0;
        for (PixelRect& area : areas) {
            area = area.grown(1);
            pixels += area.area();
        }
        const bool whole = pixels > canvas.area() * kLargestPartialShare;
        if (whole)
            areas = {canvas};
        for (PixelRect& area : change.held)
            area = area.grown(1);
        // A change under the backdrop's items (her breath under the cards, a card drawn from
        // a deck) is painted into it too, where it changed, rather than losing it for the
        // frames it takes to make again; not at once, but when a paint next copies from it:
        // into a frame painted the long way (a landed card not taken in yet) it goes for nothing.
        backdropItems_ = change.heldNow;
        if (!change.held.empty()) {
            staleInBackdrop_.insert(staleInBackdrop_.end(), change.held.begin(), change.held.end());
            staleInBackdrop_ = RepaintArea::merged(std::move(staleInBackdrop_));
        }
        if (!whole && !areas.empty())
            backdropItems = backdropFor(change.first);
        lastFirstChange_ = change.first;
    } else {
        backdropItems_ = 0;
        lastFirstChange_ = 0;
    }
    lastPainted_.clear();
    lastFromBackdrop_ = backdropItems;
    for (const PixelRect& area : areas)
        paintArea(area, backdropItems);
    SDL_RenderSetClipRect(renderer_, nullptr);
    lastItems_ = items;
    lastBounds_ = std::move(bounds);
    lastScale_ = scale_;
    lastShown_ = shown_;
    images_.endFrame();
    texts_.endFrame();
}

std::size_t DrawListPainter::backdropFor(std::size_t firstChange) {
    // Grown whenever more items have come to stand still: a card that landed on a deck.
    if (firstChange > backdropItems_ && firstChange == lastFirstChange_ &&
        !growBackdrop(firstChange))
        backdropItems_ = 0;
    // A card landing on the deck's top card hides it, which the backdrop shows, and its soft
    // corners would show twice: until the backdrop takes the card in, this paint goes the long
    // way. What a card's middle hides (the rank of the card under a gliding one) it covers.
    for (std::size_t i = backdropItems_ > kCoverLookAhead ? backdropItems_ - kCoverLookAhead : 0;
         i < backdropItems_; ++i)
        if (placed_[i].hiddenBy != kNobody && placed_[i].hiddenBy >= backdropItems_ &&
            !placed_[i].underOpaque)
            return 0;
    if (backdropItems_ > 0 && !staleInBackdrop_.empty()) {
        if (!refreshBackdrop(staleInBackdrop_))
            backdropItems_ = 0;
        staleInBackdrop_.clear();
    }
    return backdropItems_;
}

bool DrawListPainter::growBackdrop(std::size_t count) {
    if (backdropItems_ == 0)
        return makeBackdrop(count);
    // It holds the picture of the items below these, which have not changed: only where the
    // newly still ones lie can the picture of them all differ from it. Drawn there with all of
    // them, what covers what is decided as for a backdrop made anew.
    std::vector<PixelRect> areas;
    for (std::size_t i = backdropItems_; i < count; ++i)
        if (!placed_[i].bounds.empty())
            areas.push_back(placed_[i].bounds.grown(1));
    backdropItems_ = count;
    return refreshBackdrop(RepaintArea::merged(std::move(areas)));
}

bool DrawListPainter::makeBackdrop(std::size_t count) {
    if (targetFormat_ == SDL_PIXELFORMAT_UNKNOWN)
        return false;
    const PixelRect canvas = canvasPixels();
    int width = 0;
    int height = 0;
    if (backdrop_)
        SDL_QueryTexture(backdrop_.get(), nullptr, nullptr, &width, &height);
    // Rows of an odd number of pixels, for the C library's copy of them (see Texture::core).
    if (width != (canvas.width | 1) || height != canvas.height)
        backdrop_.reset(SDL_CreateTexture(renderer_, targetFormat_, SDL_TEXTUREACCESS_TARGET,
                                          canvas.width | 1, canvas.height));
    if (!backdrop_ || SDL_SetRenderTarget(renderer_, backdrop_.get()) != 0) {
        // Painted the long way then.
        backdrop_.reset();
        targetFormat_ = SDL_PIXELFORMAT_UNKNOWN;
        return false;
    }
    // A target is drawn in its own pixels: this scale puts units where they land on the
    // canvas, whose corner is the target's.
    SDL_RenderSetScale(renderer_, scale_, scale_);
    useSurround();
    SDL_RenderClear(renderer_);
    painting_ = canvas;
    areaClip_.reset();
    drawLimit_ = count;
    for (std::size_t i = 0; i < count; ++i)
        drawPlaced(placed_[i]);
    SDL_SetRenderTarget(renderer_, nullptr);
    backdropItems_ = count;
    staleInBackdrop_.clear();
    return true;
}

bool DrawListPainter::refreshBackdrop(const std::vector<PixelRect>& areas) {
    if (!backdrop_ || SDL_SetRenderTarget(renderer_, backdrop_.get()) != 0)
        return false;
    SDL_RenderSetScale(renderer_, scale_, scale_);
    drawLimit_ = backdropItems_;
    for (const PixelRect& area : areas) {
        const Clip clip = clipFor(area);
        areaClip_ = clip.units;
        SDL_RenderSetClipRect(renderer_, &clip.units);
        if (!firstCovers(clip.touched)) {
            SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
            useSurround();
            SDL_RenderFillRect(renderer_, nullptr);
        }
        painting_ = clip.touched;
        for (std::size_t i = 0; i < backdropItems_; ++i)
            if (placed_[i].bounds.overlaps(clip.touched))
                drawPlaced(placed_[i]);
    }
    areaClip_.reset();
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderTarget(renderer_, nullptr);
    return true;
}

// The clip is in whole logical units, so it reaches up to a unit past the area; the clip clears
// exactly what it lets through, and every item reaching it is drawn.
DrawListPainter::Clip DrawListPainter::clipFor(const PixelRect& area) const {
    const int left = static_cast<int>(std::floor(area.x / scale_));
    const int top = static_cast<int>(std::floor(area.y / scale_));
    return {{left, top, static_cast<int>(std::ceil((area.x + area.width) / scale_)) - left,
             static_cast<int>(std::ceil((area.y + area.height) / scale_)) - top},
            area.grown(static_cast<int>(std::ceil(scale_)) + 1)};
}

bool DrawListPainter::firstCovers(const PixelRect& area) const {
    return !placed_.empty() && opaquePart(placed_.front()).contains(area);
}

bool DrawListPainter::canvasFillsOutput() const {
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(renderer_, &width, &height);
    const PixelRect canvas = canvasPixels();
    return canvas.width == width && canvas.height == height;
}

void DrawListPainter::paintArea(const PixelRect& area, std::size_t backdropItems) {
    const PixelRect canvas = canvasPixels();
    PixelRect touched = area;
    // Where the first item to draw (the felt) covers it all, what was there needs no clearing.
    areaClip_.reset();
    if (area == canvas) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        if (!(firstCovers(canvas) && canvasFillsOutput())) {
            useSurround();
            SDL_RenderClear(renderer_);
        }
    } else if (!area.empty()) {
        const Clip clip = clipFor(area);
        touched = clip.touched;
        areaClip_ = clip.units;
        SDL_RenderSetClipRect(renderer_, &clip.units);
        if (backdropItems > 0) {
            const SDL_Rect from{0, 0, canvas.width, canvas.height};
            const SDL_FRect whole = units(canvas);
            SDL_SetTextureBlendMode(backdrop_.get(), SDL_BLENDMODE_NONE);
            SDL_RenderCopyF(renderer_, backdrop_.get(), &from, &whole);
        } else if (!firstCovers(touched)) {
            SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
            useSurround();
            SDL_RenderFillRect(renderer_, nullptr);
        }
    }
    if (area.empty())
        return;
    painting_ = touched;
    drawLimit_ = placed_.size();
    lastPainted_.push_back(touched.intersected(canvas));
    for (std::size_t i = backdropItems; i < placed_.size(); ++i)
        if (placed_[i].bounds.overlaps(touched))
            drawPlaced(placed_[i]);
}

// Edges are rounded rather than sizes, so quads that touch in the canvas touch on screen.
PixelRect DrawListPainter::quadOf(const DrawItem& item) const {
    const Vec2 half{std::fabs(item.size.x) / 2, std::fabs(item.size.y) / 2};
    const Vec2 topLeft =
        CanvasSpace::toLogical({item.center.x - half.x, item.center.y + half.y}, shown_);
    const Vec2 bottomRight =
        CanvasSpace::toLogical({item.center.x + half.x, item.center.y - half.y}, shown_);
    const int left = snap(topLeft.x * scale_);
    const int top = snap(topLeft.y * scale_);
    return {left, top, snap(bottomRight.x * scale_) - left, snap(bottomRight.y * scale_) - top};
}

DrawListPainter::Placed DrawListPainter::place(const DrawItem& item) {
    Placed placed;
    switch (item.kind) {
        case DrawKind::Image:
            placed = placeImage(item);
            break;
        case DrawKind::Text:
            placed = placeText(item);
            break;
        case DrawKind::Rect:
            placed.at = quadOf(item);
            placed.pivot = {placed.at.width / 2.0f, placed.at.height / 2.0f};
            break;
    }
    if (placed.at.empty())
        return placed;
    placed.color = colorOf(item.color);
    // A text is rasterised in its colour (its outline in its own): drawing only fades it.
    if (item.kind == DrawKind::Text)
        placed.color.r = placed.color.g = placed.color.b = 0xFF;
    if (placed.texture && placed.texture->flat) {
        // A stand-in colour is filled like a rectangle of its colour, tinted.
        const SDL_Color flat = *placed.texture->flat;
        auto tint = [](Uint8 a, Uint8 b) { return static_cast<Uint8>((a * b + 127) / 255); };
        placed.color = {tint(flat.r, placed.color.r), tint(flat.g, placed.color.g),
                        tint(flat.b, placed.color.b), tint(flat.a, placed.color.a)};
        placed.texture = nullptr;
    }
    placed.rotation = item.rotation;
    placed.bounds = placed.at;
    if (placed.rotation != 0.0f) {
        SDL_FPoint corners[4];
        const SDL_FPoint pivot{placed.at.x + placed.pivot.x, placed.at.y + placed.pivot.y};
        turnedCorners(static_cast<float>(placed.at.x), static_cast<float>(placed.at.y),
                      static_cast<float>(placed.at.width), static_cast<float>(placed.at.height),
                      pivot, placed.rotation, corners);
        float left = corners[0].x, right = left, top = corners[0].y, bottom = top;
        for (const SDL_FPoint& corner : corners) {
            left = std::min(left, corner.x), right = std::max(right, corner.x);
            top = std::min(top, corner.y), bottom = std::max(bottom, corner.y);
        }
        const int x = static_cast<int>(std::floor(left));
        const int y = static_cast<int>(std::floor(top));
        placed.bounds = {x, y, static_cast<int>(std::ceil(right)) - x,
                         static_cast<int>(std::ceil(bottom)) - y};
    }
    // Smoothing and rounding reach a pixel past the quad.
    placed.bounds = placed.bounds.grown(1);
    if (item.clipped) {
        placed.clipped = true;
        DrawItem view;
        view.center = item.clipCenter;
        view.size = item.clipSize;
        placed.clip = quadOf(view);
        placed.bounds = placed.bounds.intersected(placed.clip);
        if (placed.bounds.empty())
            placed.at = {};
    }
    return placed;
}

DrawListPainter::Placed DrawListPainter::placeImage(const DrawItem& item) {
    Placed placed;
    const PixelRect at = quadOf(item);
    if (at.empty())
        return placed;
    // A shrunk picture is its picture at rest, drawn smaller: one raster for every size it passes.
    const float atRest = scale_ / shrinkOf(item);
    const Vec2 pixels{std::fabs(item.size.x) * atRest, std::fabs(item.size.y) * atRest};
    placed.texture = images_.get(item.source, pixels);
    if (!placed.texture)
        return placed;
    placed.at = at;
    placed.pivot = {at.width / 2.0f, at.height / 2.0f};
    placed.flip =
        (item.size.x < 0 ? SDL_FLIP_HORIZONTAL : 0) | (item.size.y < 0 ? SDL_FLIP_VERTICAL : 0);
    return placed;
}

DrawListPainter::Placed DrawListPainter::placeText(const DrawItem& item) {
    Placed placed;
    const float shrink = shrinkOf(item);
    if (snap(item.fontSize * scale_) < 1)
        return placed;
    // As with pictures, a shrunk text is its raster at rest drawn smaller.
    const int pixelSize = snap(item.fontSize / shrink * scale_);
    placed.texture =
        texts_.get({item.source, pixelSize, item.style, rgbOf(item.color), item.align});
    if (!placed.texture)
        return placed;
    const int width = snap(static_cast<float>(placed.texture->width) * shrink);
    const int height = snap(static_cast<float>(placed.texture->height) * shrink);
    const PixelRect box = quadOf(item);
    const int middle = box.x + box.width / 2;
    int left = middle - width / 2;
    if (item.align == TextAlign::Left)
        left = box.x;
    if (item.align == TextAlign::Right)
        left = box.x + box.width - width;
    const int top = box.y + box.height / 2 - height / 2;
    placed.at = {left, top, width, height};
    // A turned text turns about its box's centre, not its own; it is never mirrored.
    placed.pivot = {static_cast<float>(middle - left),
                    static_cast<float>(box.y + box.height / 2 - top)};
    return placed;
}

SDL_FRect DrawListPainter::units(PixelRect pixels) const {
    auto unit = [this](int value) {
        return (static_cast<float>(value) + (value < 0 ? -truncationBias_ : truncationBias_)) /
               scale_;
    };
    return {unit(pixels.x), unit(pixels.y), unit(pixels.width), unit(pixels.height)};
}

void DrawListPainter::drawPlaced(const Placed& placed) {
    if (placed.hiddenBy < drawLimit_ || placed.at.empty())
        return;
    if (!placed.clipped) {
        drawUnclipped(placed);
        return;
    }
    // Whole logical units inside the clip, so that nothing reaches a pixel beyond it.
    const PixelRect inside = placed.clip.intersected(painting_);
    const int left = static_cast<int>(std::ceil(inside.x / scale_));
    const int top = static_cast<int>(std::ceil(inside.y / scale_));
    const SDL_Rect clip{left, top,
                        static_cast<int>(std::floor((inside.x + inside.width) / scale_)) - left,
                        static_cast<int>(std::floor((inside.y + inside.height) / scale_)) - top};
    if (clip.w <= 0 || clip.h <= 0)
        return;
    SDL_RenderSetClipRect(renderer_, &clip);
    drawUnclipped(placed);
    SDL_RenderSetClipRect(renderer_, areaClip_ ? &*areaClip_ : nullptr);
}

void DrawListPainter::drawUnclipped(const Placed& placed) {
    const SDL_FRect dst = units(placed.at);
    const SDL_FPoint pivot{dst.x + placed.pivot.x / scale_, dst.y + placed.pivot.y / scale_};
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
        else if (!(oneToOne && drawOneToOne(placed, texture)))
            SDL_RenderCopyF(renderer_, handle, &area, &dst);
        return;
    }
    // Turned and mirrored pictures whose pixels the texture keeps are resampled here; others
    // are drawn as textured triangles: SDL 2.26's software SDL_RenderCopyEx turns at logical
    // size and misplaces the result beside letterbox bars.
    if (SDL_Surface* pixels = texture.turnable()) {
        drawTurned(placed, texture, pixels);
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
void DrawListPainter::copyAroundCore(const Placed& placed, const Texture& texture) {
    const PixelRect& at = placed.at;
    const SDL_Color color = placed.color;
    const PixelRect& core = texture.coreAt;
    SDL_Texture* middle = texture.core.get();
    SDL_SetTextureBlendMode(middle, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(middle, color.r, color.g, color.b);
    const SDL_Rect all{0, 0, core.width, core.height};
    const SDL_FRect middleAt = units({at.x + core.x, at.y + core.y, core.width, core.height});
    SDL_RenderCopyF(renderer_, middle, &all, &middleAt);
    PixelRect frame[4];
    const int parts = OpaqueCore::outside({0, 0, texture.width, texture.height}, core, frame);
    for (int i = 0; i < parts; ++i) {
        const PixelRect& part = frame[i];
        const PixelRect pixels{at.x + part.x, at.y + part.y, part.width, part.height};
        // Tinted, SDL blends it in its generic routine, which rounds otherwise.
        if (white(color) && !placed.clipped &&
            blendInPlace(texture, at, color,
                         pixels.intersected(placed.bounds).intersected(painting_)))
            continue;
        const SDL_Rect from{part.x, part.y, part.width, part.height};
        const SDL_FRect to = units(pixels);
        SDL_RenderCopyF(renderer_, texture.handle.get(), &from, &to);
    }
}

void DrawListPainter::drawTurned(const Placed& placed, const Texture& texture,
                                 SDL_Surface* pixels) {
    const Turn turn{placed.at,
                    {static_cast<float>(placed.at.x) + placed.pivot.x,
                     static_cast<float>(placed.at.y) + placed.pivot.y},
                    placed.rotation,
                    (placed.flip & SDL_FLIP_HORIZONTAL) != 0,
                    (placed.flip & SDL_FLIP_VERTICAL) != 0};
    const Reach reach =
        Reach::placed(turn, texture.width, texture.height, texture.reach, texture.hollow);
    const PixelRect area = placed.bounds.intersected(painting_).intersected(reach.bounds());
    if (area.empty() || blendTurnedInPlace(placed, texture, pixels, turn, reach, area))
        return;
    void* out = nullptr;
    int pitch = 0;
    if (!lockScratch(area, out, pitch))
        return;
    TurnedPicture::resample(pixels, turn, reach, area, out, pitch, &texture.occupancy());
    SDL_UnlockTexture(scratch_.get());
    blendScratch(area, placed.color);
}

// Only as SDL would blend the scratch there untinted (see inPlaceFormat).
bool DrawListPainter::blendTurnedInPlace(const Placed& placed, const Texture& texture,
                                         SDL_Surface* pixels, const Turn& turn, const Reach& reach,
                                         const PixelRect& area) {
    InPlace at;
    if (!white(placed.color) || placed.clipped || !openInPlace(area, at))
        return false;
    if (!at.inside.empty()) {
        TurnedPicture::blendOver(pixels, turn, reach, at.inside, at.first, at.pitch,
                                 &texture.occupancy());
        ++lastBlendedInPlace_;
        ++lastTurnedInPlace_;
    }
    closeInPlace(at);
    return true;
}

bool DrawListPainter::openInPlace(const PixelRect& area, InPlace& at) {
    SDL_Texture* target = SDL_GetRenderTarget(renderer_);
    SDL_Surface* surface = target ? nullptr : targetSurface();
    int width = 0;
    int height = 0;
    const Uint32 format = inPlaceFormat(target, surface, width, height);
    if (format == SDL_PIXELFORMAT_UNKNOWN)
        return false;
    // Output pixels count from the shown area's corner, which the renderer puts where the
    // letterbox does in the window, and at its own corner in the backdrop.
    const PixelRect corner = target ? PixelRect{0, 0, width, height}
                                    : Letterbox::fit(width, height, shown_.size).viewport;
    at.inside = area.intersected(clipPixels(corner));
    const SDL_Rect onTarget{corner.x + at.inside.x, corner.y + at.inside.y, at.inside.width,
                            at.inside.height};
    if (!PixelRect{0, 0, width, height}.contains({onTarget.x, onTarget.y, onTarget.w, onTarget.h}))
        return false;
    if (at.inside.empty())
        return true;
    // What was drawn before must be in the pixels first.
    if (SDL_RenderFlush(renderer_) != 0)
        return false;
    if (target) {
        const int pitch = onTarget.w * 4;
        backdropPixels_.resize(static_cast<std::size_t>(onTarget.w) * onTarget.h);
        if (SDL_RenderReadPixels(renderer_, &onTarget, format, backdropPixels_.data(), pitch) != 0)
            return false;
        at = {at.inside, reinterpret_cast<std::uint8_t*>(backdropPixels_.data()), pitch, nullptr,
              onTarget};
        return true;
    }
    if (SDL_LockSurface(surface) != 0)
        return false;
    at = {at.inside,
          static_cast<std::uint8_t*>(surface->pixels) +
              static_cast<std::ptrdiff_t>(onTarget.y) * surface->pitch +
              static_cast<std::ptrdiff_t>(onTarget.x) * 4,
          surface->pitch,
          surface,
          {}};
    return true;
}

// Where SDL blends the scratch with its MMX routine, whose rounding BlendOver follows: into
// pixels of the scratch's channel order, the window's or the backdrop's.
Uint32 DrawListPainter::inPlaceFormat(SDL_Texture* target, SDL_Surface* surface, int& width,
                                      int& height) const {
    Uint32 format = SDL_PIXELFORMAT_UNKNOWN;
    if (!keepsPixels_ || !SDL_HasMMX())
        return format;
    if (target && target == backdrop_.get())
        SDL_QueryTexture(target, &format, nullptr, &width, &height);
    else if (surface)
        format = surface->format->format, width = surface->w, height = surface->h;
    int bits = 0;
    Uint32 red = 0, green = 0, blue = 0, alpha = 0;
    if (SDL_BYTESPERPIXEL(format) != 4 ||
        !SDL_PixelFormatEnumToMasks(format, &bits, &red, &green, &blue, &alpha) ||
        red != 0x00FF0000 || green != 0x0000FF00 || blue != 0x000000FF)
        return SDL_PIXELFORMAT_UNKNOWN;
    return format;
}

void DrawListPainter::closeInPlace(const InPlace& at) {
    if (at.locked)
        SDL_UnlockSurface(at.locked);
    else if (at.first)
        SDL_UpdateTexture(backdrop_.get(), &at.fromBackdrop, at.first, at.pitch);
}

// The renderer keeps what it draws within the shown area and the partial paint's clip, which
// it takes to pixels by rounding down its corner and size, scaled.
PixelRect DrawListPainter::clipPixels(const PixelRect& shown) const {
    const PixelRect all{0, 0, shown.width, shown.height};
    if (!areaClip_)
        return all;
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    SDL_RenderGetScale(renderer_, &scaleX, &scaleY);
    auto pixels = [](int units, float scale) {
        return static_cast<int>(std::floor(static_cast<double>(units) * scale));
    };
    return all.intersected({pixels(areaClip_->x, scaleX), pixels(areaClip_->y, scaleY),
                            pixels(areaClip_->w, scaleX), pixels(areaClip_->h, scaleY)});
}

SDL_Surface* DrawListPainter::targetSurface() const {
    if (!keepsPixels_ || SDL_GetRenderTarget(renderer_))
        return nullptr;
    if (surface_)
        return surface_;
    SDL_Window* window = SDL_RenderGetWindow(renderer_);
    return window ? SDL_GetWindowSurface(window) : nullptr;
}

bool DrawListPainter::drawOneToOne(const Placed& placed, const Texture& texture) {
    const PixelRect area = placed.at.intersected(placed.bounds).intersected(painting_);
    if (area.empty() || placed.color.a == 0)
        return true;
    if (!placed.clipped && blendInPlace(texture, placed.at, placed.color, area))
        return true;
    return !white(placed.color) && drawTinted(placed, texture, area);
}

bool DrawListPainter::drawTinted(const Placed& placed, const Texture& texture,
                                 const PixelRect& area) {
    void* out = nullptr;
    int pitch = 0;
    if (!lockScratch(area, out, pitch))
        return false;
    const SDL_Rect part{area.x - placed.at.x, area.y - placed.at.y, area.width, area.height};
    const bool written = texture.writeTinted(part, placed.color, out, pitch);
    SDL_UnlockTexture(scratch_.get());
    if (written)
        blendScratch(area, {0xFF, 0xFF, 0xFF, 0xFF});
    return written;
}

bool DrawListPainter::blendInPlace(const Texture& texture, const PixelRect& at, SDL_Color color,
                                   const PixelRect& area) {
    InPlace in;
    if (!texture.readable() || !openInPlace(area, in))
        return false;
    const SDL_Rect part{in.inside.x - at.x, in.inside.y - at.y, in.inside.width, in.inside.height};
    const bool blended = in.inside.empty() || texture.blendOver(part, color, in.first, in.pitch);
    closeInPlace(in);
    if (blended && !in.inside.empty())
        ++lastBlendedInPlace_;
    return blended;
}

bool DrawListPainter::lockScratch(const PixelRect& area, void*& out, int& pitch) {
    if (area.width > scratchWidth_ || area.height > scratchHeight_) {
        scratchWidth_ = std::max(area.width, scratchWidth_);
        scratchHeight_ = std::max(area.height, scratchHeight_);
        scratch_.reset(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                         SDL_TEXTUREACCESS_STREAMING, scratchWidth_,
                                         scratchHeight_));
    }
    const SDL_Rect part{0, 0, area.width, area.height};
    return scratch_ && SDL_LockTexture(scratch_.get(), &part, &out, &pitch) == 0;
}

void DrawListPainter::blendScratch(const PixelRect& area, SDL_Color color) {
    SDL_Texture* scratch = scratch_.get();
    SDL_SetTextureBlendMode(scratch, SDL_BLENDMODE_BLEND);
    SDL_SetTextureColorMod(scratch, color.r, color.g, color.b);
    SDL_SetTextureAlphaMod(scratch, color.a);
    const SDL_Rect part{0, 0, area.width, area.height};
    const SDL_FRect to = units(area);
    SDL_RenderCopyF(renderer_, scratch, &part, &to);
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
