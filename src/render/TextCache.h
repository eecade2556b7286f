// Text rasterised with SDL_ttf into textures, kept while the same text keeps being drawn.
#pragma once

#include <cstdint>
#include <set>
#include <string>

#include "engine/backend/DrawList.h"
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

    // With `waitForFirstFrame`, no text is drawn until firstFrameShown(): the window's first
    // frame waits for no font to open (the pictures in it are stand-ins too, see ImageCache).
    TextCache(SDL_Renderer* renderer, FontLibrary& fonts, bool waitForFirstFrame = false);

    // The texture of `key`, made on first use; null when it cannot be drawn (no font, or
    // SDL_ttf failed, said once) or before the first frame is shown.
    const Texture* get(const TextKey& key);
    void firstFrameShown() { starting_ = false; }
    // True once the first frame is shown when texts were left out of it, until the next
    // paint or repaint draws them.
    bool heldBack() const { return heldBack_ && !starting_; }
    // Once the first frame is out, a paint draws every text it is given.
    void endFrame() {
        textures_.endFrame();
        heldBack_ = heldBack_ && starting_;
    }
    std::size_t size() const { return textures_.size(); }

  private:
    SurfacePtr rasterise(const TextKey& key);
    SurfacePtr render(TTF_Font* font, const TextKey& key, SDL_Color color);

    SDL_Renderer* renderer_;
    FontLibrary& fonts_;
    FrameCache<TextKey, Texture, TextKeyHash> textures_{kMaxIdleFrames};
    std::set<std::string> unknownStyles_;
    bool starting_;
    bool heldBack_ = false;
};

}  // namespace engine
