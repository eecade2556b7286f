// Images under assets/ as textures: SVGs rasterised at the size they are drawn, others as is.
#pragma once

#include <cstdint>
#include <future>
#include <string>
#include <unordered_map>

#include "engine/core/Vec.h"
#include "render/FrameCache.h"
#include "render/Texture.h"

namespace engine {

struct ImageKey {
    std::string source;
    int width = 0;
    int height = 0;

    friend bool operator==(const ImageKey&, const ImageKey&) = default;
};

struct ImageKeyHash {
    std::size_t operator()(const ImageKey& key) const;
};

class ImageCache {
  public:
    // Sizes not drawn for this many frames (a window resized, an animation over) are dropped.
    static constexpr std::uint64_t kMaxIdleFrames = 600;

    // Larger SVG rasters than this, in pixels, are made on a thread where that is allowed.
    static constexpr long long kLargestOnTheFrame = 512 * 512;
    // Their stand-in meanwhile: one pixel of the picture's mean colour, worked out from the
    // picture rasterised this many times smaller a side.
    static constexpr int kPreviewDivisor = 32;

    // With `rasteriseInBackground`, a large SVG raster (the felt: tens of ms) does not hold up
    // the frame: a stand-in of its mean colour is drawn until the raster arrives.
    explicit ImageCache(SDL_Renderer* renderer, bool rasteriseInBackground = false)
        : renderer_(renderer),
          background_(rasteriseInBackground),
          starting_(rasteriseInBackground) {}

    // The texture to draw `source` (an asset path) covering `pixels` output pixels. An SVG is
    // rasterised once per size, in its own proportions scaled to cover `pixels`, so a card
    // squeezed while it turns keeps one picture; other formats are decoded once at their own
    // size. Null when the file is missing or unreadable, or an SVG states no size (said once per
    // path).
    const Texture* get(const std::string& source, Vec2 pixels);
    void endFrame() { svgs_.endFrame(); }
    // With `rasteriseInBackground`, until the window has shown its first frame every raster is
    // made in the background, small ones too, and drawn once it is there: the first frame
    // waits for none. Their threads start with this call, so that none competes with the
    // first frame for the processor; after it, only large rasters are made in the background.
    void firstFrameShown();
    std::size_t size() const { return svgs_.size(); }

    // True when a raster made in the background is ready to replace its preview.
    bool anyArrived() const;
    // Takes the rasters made in the background that are ready; true when there were any.
    bool collectArrivals();
    // Waits for every raster still being made, and takes them; true when there were any.
    bool finishPending();
    std::size_t pending() const { return pending_.size(); }

    // The size an SVG states for itself (width and height, else its viewBox); {0, 0} when it
    // states none.
    static Vec2 svgSize(const std::string& text);

  private:
    struct Source {
        bool broken = false;
        bool svg = false;
        std::string bytes;  // an SVG's text, for rasterising at new sizes
        Vec2 natural;
        Texture decoded;  // the picture of any other format
    };

    // A raster being made on a thread; an empty surface and the error when it failed.
    struct Raster {
        SurfacePtr surface;
        std::string error;
    };
    struct Pending {
        std::future<Raster> raster;  // none yet while held until the first frame is shown
        Texture preview;
    };

    Source& source(const std::string& path);
    const Texture* rasterised(const std::string& path, Source& source, Vec2 pixels);
    static bool large(const ImageKey& key);
    const Texture* startInBackground(const Source& source, ImageKey key);
    // Starts the pending rasters held back until the first frame was shown.
    void startHeld();
    // Rasterises a copy of `svg` at the key's size on the background loader.
    static std::future<Raster> rasteriseOnThread(const std::string& svg, const ImageKey& key);
    const Texture& keep(ImageKey key, Raster raster);

    SDL_Renderer* renderer_;
    bool background_;
    bool starting_;
    std::unordered_map<std::string, Source> sources_;
    FrameCache<ImageKey, Texture, ImageKeyHash> svgs_{kMaxIdleFrames};
    std::unordered_map<ImageKey, Pending, ImageKeyHash> pending_;
};

}  // namespace engine
