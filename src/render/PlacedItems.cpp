// Placing quads on whole output pixels, so that a texture rasterised at its drawn size is copied
// one to one: sharp, and without the software renderer's scaling.
#include "render/PlacedItems.h"

#include <algorithm>
#include <cmath>

#include "render/PaintArithmetic.h"

namespace engine {
namespace {

std::uint32_t rgbOf(const Color& color) {
    return static_cast<std::uint32_t>(colorChannel(color.r)) << 16 |
           static_cast<std::uint32_t>(colorChannel(color.g)) << 8 | colorChannel(color.b);
}

int snap(float pixels) {
    return static_cast<int>(std::lround(pixels));
}

// How many times smaller than its picture at rest an item is drawn: 1 draws it as rasterised at
// its own size. Turned and mirrored items are resampled from a picture of their drawn size.
float shrinkOf(const DrawItem& item) {
    const bool shrunk = item.shrink > 0.0f && item.shrink < 1.0f;
    const bool upright = item.rotation == 0.0f && item.size.x > 0.0f && item.size.y > 0.0f;
    return shrunk && upright ? item.shrink : 1.0f;
}

}  // namespace

void PlacedItems::place(const std::vector<DrawItem>& items, float scale, const ShownArea& shown) {
    scale_ = scale;
    shown_ = shown;
    items_.clear();
    for (const DrawItem& item : items)
        items_.push_back(placeOne(item));
}

std::vector<PixelRect> PlacedItems::bounds() const {
    std::vector<PixelRect> all;
    all.reserve(items_.size());
    for (const PlacedItem& item : items_)
        all.push_back(item.bounds);
    return all;
}

bool PlacedItems::firstCovers(const PixelRect& area) const {
    return !items_.empty() && opaquePart(items_.front()).contains(area);
}

// The part of `above` that is drawn opaque over whatever lies below: all of an opaque picture
// or rectangle, the covered middle of one with soft edges; empty when it is turned or faded.
PixelRect PlacedItems::opaquePart(const PlacedItem& above) {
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

void PlacedItems::hideCovered() {
    for (std::size_t i = items_.size(); i-- > 0;) {
        PlacedItem& below = items_[i];
        const std::size_t last = std::min(items_.size(), i + 1 + kCoverLookAhead);
        for (std::size_t j = i + 1; j < last && below.hiddenBy == PlacedItem::kNobody; ++j) {
            const PlacedItem& above = items_[j];
            const bool samePicture = below.texture && below.texture == above.texture &&
                                     below.at == above.at && below.rotation == 0.0f &&
                                     above.rotation == 0.0f && below.flip == above.flip &&
                                     isWhite(below.color) && isWhite(above.color);
            below.underOpaque = opaquePart(above).contains(below.bounds);
            if (samePicture || below.underOpaque)
                below.hiddenBy = j;
        }
    }
}

// Edges are rounded rather than sizes, so quads that touch in the canvas touch on screen.
PixelRect PlacedItems::quadOf(const DrawItem& item) const {
    const Vec2 half{std::fabs(item.size.x) / 2, std::fabs(item.size.y) / 2};
    const Vec2 topLeft =
        CanvasSpace::toLogical({item.center.x - half.x, item.center.y + half.y}, shown_);
    const Vec2 bottomRight =
        CanvasSpace::toLogical({item.center.x + half.x, item.center.y - half.y}, shown_);
    const int left = snap(topLeft.x * scale_);
    const int top = snap(topLeft.y * scale_);
    return {left, top, snap(bottomRight.x * scale_) - left, snap(bottomRight.y * scale_) - top};
}

PlacedItem PlacedItems::placeOne(const DrawItem& item) {
    PlacedItem placed;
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

PlacedItem PlacedItems::placeImage(const DrawItem& item) {
    PlacedItem placed;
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

PlacedItem PlacedItems::placeText(const DrawItem& item) {
    PlacedItem placed;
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

}  // namespace engine
