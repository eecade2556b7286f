// Reading, decoding and rasterising the game's pictures.
#include "backend/sdl/ImageCache.h"

#include <SDL_image.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <regex>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/storage/Files.h"

#if !SDL_IMAGE_VERSION_ATLEAST(2, 8, 0)
// Exported by SDL2_image since 2.6 but declared in its header only from 2.8 on.
extern "C" DECLSPEC SDL_Surface* SDLCALL IMG_LoadSizedSVG_RW(SDL_RWops* src, int width, int height);
#endif

namespace engine {
namespace {

// Larger textures than this are refused by some renderers, and no screen needs them.
constexpr int kLargestSide = 8192;

// Rounds to whole pixels and keeps the result a usable texture side: 0.3 becomes 1 and 9000
// becomes 8192.
int side(float pixels) {
    return std::clamp(static_cast<int>(std::lround(pixels)), 1, kLargestSide);
}

// Reads a number from the opening tag, 0 when the attribute is missing. The name must follow white
// space or start the text, so "width" does not match inside "stroke-width". A unit after the
// digits is ignored: width="120px" gives 120.
float attribute(const std::string& tag, const char* name) {
    const std::regex pattern(std::string(R"((^|\s))") + name + R"(\s*=\s*["']\s*([0-9.]+))");
    std::smatch found;
    if (!std::regex_search(tag, found, pattern))
        return 0.0f;
    return std::strtof(found[2].str().c_str(), nullptr);
}

// Thread-safe: nothing of the renderer's is touched.
SurfacePtr rasterise(const std::string& svg, int width, int height) {
    // SDL reads the text in place without copying it, so `svg` must outlive this stream. The SVG
    // loader leaves the stream open, hence the close below.
    SDL_RWops* text = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
    SurfacePtr surface(IMG_LoadSizedSVG_RW(text, width, height));
    SDL_RWclose(text);
    return surface;
}

// A wait of zero only polls. The future must still be valid, that is, its result not yet taken.
bool ready(const std::future<auto>& raster) {
    return raster.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

bool isSvg(const std::string& path) {
    return path.size() >= 4 && std::equal(path.end() - 4, path.end(), ".svg", [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) == b;
           });
}

}  // namespace

// Width and height get different multipliers, so that 64 x 32 and 32 x 64 of one picture do not
// hash alike.
std::size_t ImageKeyHash::operator()(const ImageKey& key) const {
    return std::hash<std::string>{}(key.source) ^
           (static_cast<std::size_t>(key.width) * 73856093u) ^
           (static_cast<std::size_t>(key.height) * 19349663u);
}

// The picture's own size from its first <svg> tag: width and height when both are above zero,
// otherwise the last two numbers of the viewBox. viewBox="0 0 200 100" gives 200 x 100.
Vec2 ImageCache::svgSize(const std::string& text) {
    const auto open = text.find("<svg");
    if (open == std::string::npos)
        return {};
    const auto close = text.find('>', open);
    const std::string tag = text.substr(open + 4, close - open - 4);
    Vec2 size{attribute(tag, "width"), attribute(tag, "height")};
    if (size.x > 0 && size.y > 0)
        return size;
    static const std::regex viewBox(
        R"((^|\s)viewBox\s*=\s*["']\s*[-0-9.]+[\s,]+[-0-9.]+[\s,]+([0-9.]+)[\s,]+([0-9.]+))");
    std::smatch found;
    if (!std::regex_search(tag, found, viewBox))
        return {};
    return {std::strtof(found[2].str().c_str(), nullptr),
            std::strtof(found[3].str().c_str(), nullptr)};
}

// The entry is made before the file is read and stays when that fails, marked broken, so a bad
// path is read and logged once rather than at each draw.
ImageCache::Source& ImageCache::source(const std::string& path) {
    if (auto it = sources_.find(path); it != sources_.end())
        return it->second;
    Source& made = sources_[path];
    const auto file = Resources::pathOf(path);
    auto bytes = Files::readAll(file);
    if (!bytes) {
        Log::error("image not found: " + path + " (" + file.string() + "); it is not drawn");
        made.broken = true;
        return made;
    }
    made.svg = isSvg(path);
    if (made.svg) {
        made.natural = svgSize(*bytes);
        // SVG text is kept because each new size is rasterised from it. It is measured first,
        // since the move empties `bytes`.
        made.bytes = std::move(*bytes);
        return made;
    }
    SurfacePtr decoded(
        IMG_Load_RW(SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size())), 1));
    if (decoded)
        made.decoded = Texture::fromSurface(renderer_, decoded.get(), path.c_str());
    if (!made.decoded.handle) {
        if (!decoded)
            Log::error("cannot decode the image " + path + ": " + IMG_GetError());
        made.broken = true;
    }
    return made;
}

const Texture* ImageCache::get(const std::string& path, Vec2 pixels) {
    Source& found = source(path);
    if (found.broken)
        return nullptr;
    if (!found.svg)
        return &found.decoded;
    return rasterised(path, found, pixels);
}

// Looks for the size among the finished textures, then among the running jobs, and only then
// rasterises. Null means there is nothing to draw, at least for now.
const Texture* ImageCache::rasterised(const std::string& path, Source& found, Vec2 pixels) {
    Vec2 size = pixels;
    if (found.natural.x > 0 && found.natural.y > 0) {
        // The larger ratio keeps the picture's proportions while filling the asked area. A 100 x
        // 50 picture asked for at 200 x 200 gets max(2, 4) = 4 and is made at 400 x 200.
        const float cover = std::max(pixels.x / found.natural.x, pixels.y / found.natural.y);
        size = found.natural * cover;
    }
    ImageKey key{path, side(size.x), side(size.y)};
    if (const Texture* known = svgs_.find(key))
        return known->handle ? known : nullptr;
    // The job already running for this size is left to finish. Its preview stands in meanwhile, so
    // repeated draws do not start it again.
    if (auto it = pending_.find(key); it != pending_.end())
        return it->second.preview.handle ? &it->second.preview : nullptr;
    if (background_ && static_cast<long long>(key.width) * key.height > kLargestOnTheFrame)
        return startInBackground(found, std::move(key));
    SurfacePtr surface = rasterise(found.bytes, key.width, key.height);
    const char* error = surface ? "" : IMG_GetError();
    const Texture& kept = keep(std::move(key), {std::move(surface), error});
    return kept.handle ? &kept : nullptr;
}

const Texture* ImageCache::startInBackground(const Source& found, ImageKey key) {
    Pending& job = pending_[key];
    // The preview is rasterised here, on the calling thread, and small enough not to hold up the
    // frame. Dividing could reach 0 for a thin picture, hence the minimum of 1.
    SurfacePtr small = rasterise(found.bytes, std::max(1, key.width / kPreviewDivisor),
                                 std::max(1, key.height / kPreviewDivisor));
    if (small)
        job.preview = Texture::fromSurface(renderer_, small.get(), key.source.c_str());
    // The job gets its own copy of the text and returns a surface, not a texture, because the
    // renderer stays with the calling thread. SDL keeps its error per thread, so the message has
    // to be fetched inside the job.
    job.raster = std::async(std::launch::async, [svg = found.bytes, w = key.width, h = key.height] {
        SurfacePtr surface = rasterise(svg, w, h);
        std::string error = surface ? "" : IMG_GetError();
        return Raster{std::move(surface), std::move(error)};
    });
    return job.preview.handle ? &job.preview : nullptr;
}

// Uploads with the renderer, so it belongs on the thread that draws. A failed raster is stored as
// a texture without a handle, which rasterised() answers with null.
const Texture& ImageCache::keep(ImageKey key, Raster raster) {
    Texture made;
    if (raster.surface)
        made = Texture::fromSurface(renderer_, raster.surface.get(), key.source.c_str());
    else
        Log::error("cannot rasterise the image " + key.source + ": " + raster.error);
    // A size that failed stays failed, so it is said once.
    return svgs_.insert(std::move(key), std::move(made));
}

bool ImageCache::anyArrived() const {
    return std::any_of(pending_.begin(), pending_.end(),
                       [](const auto& job) { return ready(job.second.raster); });
}

bool ImageCache::collectArrivals() {
    bool arrived = false;
    for (auto it = pending_.begin(); it != pending_.end();) {
        if (!ready(it->second.raster)) {
            ++it;
            continue;
        }
        // get() uses up the future, so the entry has to go before anything polls it again. It goes
        // after keep(), which still reads its key. The erase also ends the preview, so a pointer
        // to it must not be held across this call.
        keep(it->first, it->second.raster.get());
        it = pending_.erase(it);
        arrived = true;
    }
    return arrived;
}

// Blocks until the running jobs are done, so the collection that follows leaves none pending.
bool ImageCache::finishPending() {
    for (auto& job : pending_)
        job.second.raster.wait();
    return collectArrivals();
}

}  // namespace engine
