// The text looks: plain, outlined in dark brown, the heavy card rank, and the result panel's
// three outcome looks.
#include "render/TextCache.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>

#include "engine/core/Log.h"

namespace engine {
namespace {

constexpr SDL_Color kOutlineBrown{0x6B, 0x2A, 0x00, 0xFF};

// A look is an optional outline drawn behind the fill. A look with a fill of its own is a whole
// material: it ignores the label's colour, so that every label naming it looks the same.
struct Look {
    int outline = 0;
    bool outlineInFill = false;  // the rank: a heavier glyph rather than a border
    SDL_Color outlineColor = kOutlineBrown;
    std::optional<SDL_Color> fill;
};

std::optional<Look> lookOf(const std::string& style, int pixelSize) {
    auto share = [pixelSize](float part) {
        return std::max(1, static_cast<int>(std::lround(static_cast<float>(pixelSize) * part)));
    };
    if (style.empty())
        return Look{};
    if (style == "Outline")
        return Look{share(1.0f / 14.0f), false, kOutlineBrown, std::nullopt};
    if (style == "Rank")
        return Look{share(1.0f / 32.0f), true, kOutlineBrown, std::nullopt};
    // The outcomes: a win in the panels' gold, a loss in a cold blue, a draw in the cards' cream.
    if (style == "WinFont")
        return Look{share(1.0f / 10.0f), false, kOutlineBrown, SDL_Color{0xFF, 0xD2, 0x3F, 0xFF}};
    if (style == "LoseFont")
        return Look{share(1.0f / 10.0f), false, SDL_Color{0x12, 0x2A, 0x4F, 0xFF},
                    SDL_Color{0x9F, 0xD8, 0xF7, 0xFF}};
    if (style == "DrawFont")
        return Look{share(1.0f / 10.0f), false, SDL_Color{0x13, 0x4A, 0x2F, 0xFF},
                    SDL_Color{0xF6, 0xF1, 0xE6, 0xFF}};
    return std::nullopt;
}

SDL_Color colorOf(std::uint32_t rgb) {
    return {static_cast<Uint8>(rgb >> 16), static_cast<Uint8>(rgb >> 8), static_cast<Uint8>(rgb),
            0xFF};
}

int wrapAlign(TextAlign align) {
    switch (align) {
        case TextAlign::Left:
            return TTF_WRAPPED_ALIGN_LEFT;
        case TextAlign::Right:
            return TTF_WRAPPED_ALIGN_RIGHT;
        case TextAlign::Center:
            break;
    }
    return TTF_WRAPPED_ALIGN_CENTER;
}

}  // namespace

std::size_t TextKeyHash::operator()(const TextKey& key) const {
    std::size_t h = std::hash<std::string>{}(key.text);
    for (std::size_t part : {std::hash<std::string>{}(key.style), std::size_t(key.pixelSize),
                             std::size_t(key.rgb), std::size_t(key.align)})
        h ^= part + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2);
    return h;
}

TextCache::TextCache(SDL_Renderer* renderer, FontLibrary& fonts, bool waitForFirstFrame)
    : renderer_(renderer), fonts_(fonts), starting_(waitForFirstFrame) {}

const Texture* TextCache::get(const TextKey& key) {
    if (starting_) {
        heldBack_ = true;
        return nullptr;
    }
    if (const Texture* known = textures_.find(key))
        return known->handle ? known : nullptr;
    SurfacePtr surface = rasterise(key);
    // A text that cannot be drawn is remembered as an empty texture, so it fails once.
    Texture made = surface ? Texture::fromSurface(renderer_, surface.get(), "a text") : Texture{};
    const Texture& kept = textures_.insert(key, std::move(made));
    return kept.handle ? &kept : nullptr;
}

SurfacePtr TextCache::render(TTF_Font* font, const TextKey& key, SDL_Color color) {
    const SdlTtfLibrary& ttf = *SdlTtfLibrary::get();  // loaded: the font was opened
    if (key.text.find('\n') == std::string::npos)
        return SurfacePtr(ttf.RenderUTF8_Blended(font, key.text.c_str(), color));
    ttf.SetFontWrappedAlign(font, wrapAlign(key.align));
    // A wrap length of 0 breaks lines only where the text does.
    return SurfacePtr(ttf.RenderUTF8_Blended_Wrapped(font, key.text.c_str(), color, 0));
}

SurfacePtr TextCache::rasterise(const TextKey& key) {
    auto look = lookOf(key.style, key.pixelSize);
    if (!look) {
        if (unknownStyles_.insert(key.style).second)
            Log::warning("unknown text style \"" + key.style + "\": drawn plain");
        look = Look{};
    }
    TTF_Font* font = fonts_.font(key.pixelSize, 0);
    if (!font)
        return nullptr;
    const SDL_Color fill = look->fill.value_or(colorOf(key.rgb));
    SurfacePtr front = render(font, key, fill);
    if (!front) {
        Log::error("SDL_ttf cannot draw the text \"" + key.text + "\": " + TTF_GetError());
        return nullptr;
    }
    if (look->outline == 0)
        return front;
    TTF_Font* outlined = fonts_.font(key.pixelSize, look->outline);
    if (!outlined)
        return front;
    SurfacePtr back = render(outlined, key, look->outlineInFill ? fill : look->outlineColor);
    if (!back)
        return front;
    // The outlined glyphs are the plain ones grown by the outline on every side.
    SDL_Rect at{look->outline, look->outline, front->w, front->h};
    SDL_SetSurfaceBlendMode(front.get(), SDL_BLENDMODE_BLEND);
    SDL_BlitSurface(front.get(), nullptr, back.get(), &at);
    return back;
}

}  // namespace engine
