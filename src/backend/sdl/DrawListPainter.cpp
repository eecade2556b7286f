// Placing quads on whole output pixels, so that a texture rasterised at its drawn size is copied
// one to one: sharp, and without the software renderer's scaling.
#include "backend/sdl/DrawListPainter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "backend/sdl/CanvasSpace.h"

namespace engine {
namespace {

// Turns draw items given in canvas units into SDL draw calls aligned to output pixels. paint()
// sets the scale the other steps read, clears the target and passes each item to image(), text()
// or rect(). Those take the item's pixel box from place(), images and texts a cached texture too,
// and units() converts the box back to the logical units SDL expects. Upright items go through
// SDL's plain copy and fill calls; turned ones and mirrored images end in quad() as two triangles.
Uint8 channel(float value) {
    return static_cast<Uint8>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}

// Alpha is left out: {1, 0.5, 0} packs to 0xFF8000 whatever its alpha, so a text that fades keeps
// asking for the same texture.
std::uint32_t rgbOf(const Color& color) {
    return static_cast<std::uint32_t>(channel(color.r)) << 16 |
           static_cast<std::uint32_t>(channel(color.g)) << 8 | channel(color.b);
}

int snap(float pixels) {
    return static_cast<int>(std::lround(pixels));
}

}  // namespace

struct DrawListPainter::Quad {
    PixelRect box;  // the unmirrored quad, before its turn
    Vec2 pixels;    // its exact size in output pixels
};

DrawListPainter::DrawListPainter(SDL_Renderer* renderer, FontLibrary& fonts)
    : renderer_(renderer), images_(renderer), texts_(renderer, fonts) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE))
        truncationBias_ = 0.5f;
}

void DrawListPainter::paint(const DrawList& list, float scale) {
    scale_ = scale;
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0xFF);
    SDL_RenderClear(renderer_);
    for (const DrawItem& item : list.items) {
        switch (item.kind) {
            case DrawKind::Image:
                image(item);
                break;
            case DrawKind::Text:
                text(item);
                break;
            case DrawKind::Rect:
                rect(item);
                break;
        }
    }
    images_.endFrame();
    texts_.endFrame();
}

// Edges are rounded rather than sizes, so quads that touch in the canvas touch on screen.
DrawListPainter::Quad DrawListPainter::place(const DrawItem& item) const {
    // A negative size means mirroring, which image() reads from the sign; the box is built from
    // the absolute size.
    const Vec2 half{std::fabs(item.size.x) / 2, std::fabs(item.size.y) / 2};
    const Vec2 topLeft = CanvasSpace::toLogical({item.center.x - half.x, item.center.y + half.y});
    const Vec2 bottomRight =
        CanvasSpace::toLogical({item.center.x + half.x, item.center.y - half.y});
    const int left = snap(topLeft.x * scale_);
    const int top = snap(topLeft.y * scale_);
    // At scale 1, edges at 0.4 and 2.8 round to 0 and 3, and a neighbour starting at 2.8 starts at
    // 3. Rounding the width of 2.4 to 2 would leave a gap of one pixel.
    return {{left, top, snap(bottomRight.x * scale_) - left, snap(bottomRight.y * scale_) - top},
            {half.x * 2 * scale_, half.y * 2 * scale_}};
}

SDL_FRect DrawListPainter::units(PixelRect pixels) const {
    auto unit = [this](int value) {
        // With scale 1.5 and a bias of 0.5, pixel 7 becomes 7.5 / 1.5 = 5, which scales back to
        // 7.5 and is truncated to 7; a bare 7 / 1.5 could scale back to just under 7 and land on
        // 6. Truncation goes towards zero, so negative values are biased downwards.
        return (static_cast<float>(value) + (value < 0 ? -truncationBias_ : truncationBias_)) /
               scale_;
    };
    return {unit(pixels.x), unit(pixels.y), unit(pixels.width), unit(pixels.height)};
}

void DrawListPainter::image(const DrawItem& item) {
    const Quad quad = place(item);
    if (quad.box.width <= 0 || quad.box.height <= 0)
        return;
    // The unrounded size does not change as the item moves, while the rounded box may grow or
    // shrink by a pixel.
    const Texture* texture = images_.get(item.source, quad.pixels);
    if (!texture)
        return;
    const int flip =
        (item.size.x < 0 ? SDL_FLIP_HORIZONTAL : 0) | (item.size.y < 0 ? SDL_FLIP_VERTICAL : 0);
    copy(*texture, item.color, quad.box, {quad.box.width / 2.0f, quad.box.height / 2.0f},
         item.rotation, flip);
}

void DrawListPainter::text(const DrawItem& item) {
    const int pixelSize = snap(item.fontSize * scale_);
    if (pixelSize < 1)
        return;
    const Texture* texture =
        texts_.get({item.source, pixelSize, item.style, rgbOf(item.color), item.align});
    if (!texture)
        return;
    const PixelRect box = place(item).box;
    const int middle = box.x + box.width / 2;
    // For a box at x 100, 200 wide, and a texture 60 wide, the middle is 200 and left is 170 when
    // centred, 100 when left-aligned and 240 when right-aligned; the pivot below is then 30, 100
    // or -40 from the texture's left edge.
    int left = middle - texture->width / 2;
    if (item.align == TextAlign::Left)
        left = box.x;
    if (item.align == TextAlign::Right)
        left = box.x + box.width - texture->width;
    const int top = box.y + box.height / 2 - texture->height / 2;
    // A turned text turns about its box's centre, not its own; it is never mirrored.
    const Vec2 pivot{static_cast<float>(middle - left),
                     static_cast<float>(box.y + box.height / 2 - top)};
    // The colour was part of the texture request, so the tint is white and carries alpha only; the
    // texture's own size as the target keeps the copy one to one.
    copy(*texture, {1, 1, 1, item.color.a}, {left, top, texture->width, texture->height}, pivot,
         item.rotation, 0);
}

void DrawListPainter::copy(const Texture& texture, const Color& tint, PixelRect at, Vec2 pivot,
                           float rotation, int flip) {
    SDL_Texture* handle = texture.handle.get();
    const SDL_Color color{channel(tint.r), channel(tint.g), channel(tint.b), channel(tint.a)};
    // An opaque texture at full alpha covers what is under it, so blending would cost time and
    // change nothing.
    SDL_SetTextureBlendMode(
        handle, texture.opaque && color.a == 0xFF ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    const SDL_FRect dst = units(at);
    if (rotation == 0.0f && flip == 0) {
        const bool oneToOne = texture.width == at.width && texture.height == at.height;
        SDL_SetTextureScaleMode(handle, oneToOne ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
        // The texture is cached and keeps these settings between draws, so both are set each time.
        SDL_SetTextureColorMod(handle, color.r, color.g, color.b);
        SDL_SetTextureAlphaMod(handle, color.a);
        SDL_RenderCopyF(renderer_, handle, nullptr, &dst);
        return;
    }
    // Turned and mirrored quads are drawn as two textured triangles: SDL 2.26's software
    // SDL_RenderCopyEx turns at logical size and misplaces the result beside letterbox bars.
    const float left = (flip & SDL_FLIP_HORIZONTAL) ? 1.0f : 0.0f;
    const float top = (flip & SDL_FLIP_VERTICAL) ? 1.0f : 0.0f;
    // The order is that of the corners in quad(): top-left, top-right, bottom-right, bottom-left.
    // Mirrored horizontally, left is 1 and the top-left corner samples the picture's right edge.
    const SDL_FPoint uv[4] = {{left, top}, {1 - left, top}, {1 - left, 1 - top}, {left, 1 - top}};
    // The tint goes with the corners: geometry takes no texture modulation.
    SDL_SetTextureColorMod(handle, 0xFF, 0xFF, 0xFF);
    SDL_SetTextureAlphaMod(handle, 0xFF);
    quad(handle, dst, {dst.x + pivot.x / scale_, dst.y + pivot.y / scale_}, rotation, color, uv);
}

void DrawListPainter::rect(const DrawItem& item) {
    const SDL_Color color{channel(item.color.r), channel(item.color.g), channel(item.color.b),
                          channel(item.color.a)};
    SDL_SetRenderDrawBlendMode(renderer_,
                               color.a == 0xFF ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
    const SDL_FRect dst = units(place(item).box);
    if (item.rotation == 0.0f) {
        SDL_RenderFillRectF(renderer_, &dst);
        return;
    }
    const SDL_FPoint noTexture[4] = {};
    quad(nullptr, dst, {dst.x + dst.w / 2, dst.y + dst.h / 2}, item.rotation, color, noTexture);
}

// `dst` turned about `pivot` (both in logical units), as two triangles.
void DrawListPainter::quad(SDL_Texture* texture, const SDL_FRect& dst, SDL_FPoint pivot,
                           float rotation, SDL_Color color, const SDL_FPoint (&uv)[4]) {
    // Counter-clockwise on screen, in units whose y grows downwards.
    const float turn = rotation * std::numbers::pi_v<float> / 180.0f;
    const float c = std::cos(turn);
    const float s = std::sin(turn);
    const SDL_FPoint corners[4] = {{dst.x, dst.y},
                                   {dst.x + dst.w, dst.y},
                                   {dst.x + dst.w, dst.y + dst.h},
                                   {dst.x, dst.y + dst.h}};
    SDL_Vertex vertices[4];
    for (int i = 0; i < 4; ++i) {
        const float dx = corners[i].x - pivot.x;
        const float dy = corners[i].y - pivot.y;
        // At 90 degrees c is 0 and s is 1, so a corner 10 to the right of the pivot goes to 10
        // above it, as y grows downwards.
        vertices[i] = {{pivot.x + dx * c + dy * s, pivot.y - dx * s + dy * c}, color, uv[i]};
    }
    const int order[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer_, texture, vertices, 4, order, 6);
}

}  // namespace engine
