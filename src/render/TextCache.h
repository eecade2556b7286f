// Text rasterised with SDL_ttf into textures, kept while the same text keeps being drawn.
#pragma once

#include <cstdint>
#include <set>
#include <string>

#include "engine/platform.h"
#include "render/FontLibrary.h"
#include "render/FrameCache.h"
#include "render/Texture.h"

namespace engine {

// What a text looks like in pixels; the alpha is left out, it is applied when drawing.
struct TextKey {
    std::string text;
    int pixelSize = 0;
    std::string style;
    std::uint32_t rgb = 0;
    TextAlign align = TextAlign::Center;  // lines of a text with line breaks align this way

    friend bool operator==(const TextKey&, const TextKey&) = default;
};

struct TextKeyHash {
    std::size_t operator()(const TextKey& key) const;
};

class TextCache {
  public:
    // A caption that changes every frame leaves this many textures behind at most.
    static constexpr std::uint64_t kMaxIdleFrames = 120;

    TextCache(SDL_Renderer* renderer, FontLibrary& fonts);

    // The texture of `key`, made on first use; null when it cannot be drawn (no font, or
    // SDL_ttf failed, said once).
    const Texture* get(const TextKey& key);
    void endFrame() { textures_.endFrame(); }
    std::size_t size() const { return textures_.size(); }

  private:
    SurfacePtr rasterise(const TextKey& key);
    SurfacePtr render(TTF_Font* font, const TextKey& key, SDL_Color color);

    SDL_Renderer* renderer_;
    FontLibrary& fonts_;
    FrameCache<TextKey, Texture, TextKeyHash> textures_{kMaxIdleFrames};
    std::set<std::string> unknownStyles_;
};

}  // namespace engine
