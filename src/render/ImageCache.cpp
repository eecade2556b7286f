// Reading, decoding and rasterising the game's pictures.
#include "render/ImageCache.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/storage/Files.h"
#include "render/BackgroundLoader.h"
#include "render/SdlImageLibrary.h"

namespace engine {
namespace {

// Larger textures than this are refused by some renderers, and no screen needs them.
constexpr int kLargestSide = 8192;

// Rounded, then kept between 1 and 8192: 0.3 rounds to 0 and becomes 1, so no raster is asked for
// with an empty side. Each side is limited on its own, so 10000 by 100 becomes 8192 by 100.
int side(float pixels) {
    return std::clamp(static_cast<int>(std::lround(pixels)), 1, kLargestSide);
}

// Where the value of attribute `name` of `tag` starts, past its opening quote; npos when the
// tag has no such attribute. By hand: regular expressions cost a millisecond a picture.
std::size_t valueOf(const std::string& tag, const std::string& name) {
    auto space = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    for (std::size_t at = tag.find(name); at != std::string::npos; at = tag.find(name, at + 1)) {
        if (at > 0 && !space(tag[at - 1]))
            continue;  // stroke-width is not width
        std::size_t next = at + name.size();
        while (next < tag.size() && space(tag[next]))
            ++next;
        // The name followed by something other than an equals sign is no attribute, so the search
        // goes on from the next place it occurs.
        if (next >= tag.size() || tag[next] != '=')
            continue;
        ++next;
        while (next < tag.size() && space(tag[next]))
            ++next;
        if (next < tag.size() && (tag[next] == '"' || tag[next] == '\''))
            return next + 1;
    }
    return std::string::npos;
}

// A missing attribute reads as 0, which svgSize takes as no size stated. strtof stops at the first
// character that is no part of a number, so "40px" gives 40 and the closing quote ends a plain
// one.
float attribute(const std::string& tag, const char* name) {
    const std::size_t at = valueOf(tag, name);
    return at == std::string::npos ? 0.0f : std::strtof(tag.c_str() + at, nullptr);
}

// The width and height of a viewBox ("x y width height", spaces or commas between).
Vec2 viewBoxSize(const std::string& tag) {
    const std::size_t at = valueOf(tag, "viewBox");
    if (at == std::string::npos)
        return {};
    const char* next = tag.c_str() + at;
    float numbers[4] = {};
    for (float& number : numbers) {
        while (*next == ',' || std::isspace(static_cast<unsigned char>(*next)))
            ++next;
        char* end = nullptr;
        number = std::strtof(next, &end);
        // Nothing was consumed, so there are fewer than four numbers: for "0 0 64" the fourth read
        // stops at the closing quote. With "0 0 64 89" the result is {64, 89}.
        if (end == next)
            return {};
        next = end;
    }
    return numbers[2] > 0 && numbers[3] > 0 ? Vec2{numbers[2], numbers[3]} : Vec2{};
}

// Thread-safe: nothing of the renderer's is touched.
SurfacePtr rasterise(const std::string& svg, int width, int height) {
    const SdlImageLibrary* image = SdlImageLibrary::get();
    if (!image)
        return nullptr;
    // The stream reads `svg` in place, without a copy. The sized SVG loader leaves it open, so it
    // is closed here whether or not a surface came out.
    SDL_RWops* text = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
    SurfacePtr surface(image->LoadSizedSVG_RW(text, width, height));
    SDL_RWclose(text);
    return surface;
}

template <class T>
bool ready(const std::future<T>& raster) {
    // A held raster has a future without state, and waiting on one is undefined, so valid() must
    // come first. The wait of zero seconds only polls.
    return raster.valid() && raster.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

// The picture's mean colour, weighted by cover. Its outermost pixels count for the colour but
// not for the cover: rasterising at a size slightly off the picture's proportions leaves them
// partly covered.
std::optional<SDL_Color> meanColour(SDL_Surface* picture) {
    SurfacePtr argb(SDL_ConvertSurfaceFormat(picture, SDL_PIXELFORMAT_ARGB8888, 0));
    if (!argb || SDL_LockSurface(argb.get()) != 0)
        return std::nullopt;
    double cover = 0, inner = 0, innerPixels = 0, r = 0, g = 0, b = 0;
    for (int y = 0; y < argb->h; ++y) {
        // Rows are stepped by the pitch in bytes, since a surface may pad them beyond its width.
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(argb->pixels) +
                                                          y * argb->pitch);
        for (int x = 0; x < argb->w; ++x) {
            // Alpha weighs each colour: an opaque red pixel beside a transparent one still
            // averages to red 255, not to half of it.
            const double a = row[x] >> 24;
            cover += a;
            if (x > 0 && y > 0 && x + 1 < argb->w && y + 1 < argb->h)
                inner += a, ++innerPixels;
            r += a * ((row[x] >> 16) & 0xFF);
            g += a * ((row[x] >> 8) & 0xFF);
            b += a * (row[x] & 0xFF);
        }
    }
    SDL_UnlockSurface(argb.get());
    // A fully transparent picture would otherwise divide by zero below.
    if (cover <= 0)
        return SDL_Color{0, 0, 0, 0};
    auto channel = [](double value) { return static_cast<Uint8>(std::lround(value)); };
    // With a side of 1 or 2 pixels there are no inner ones, so the cover is then averaged over the
    // whole picture.
    const double meanCover =
        innerPixels > 0 ? inner / innerPixels : cover / (static_cast<double>(argb->w) * argb->h);
    return SDL_Color{channel(r / cover), channel(g / cover), channel(b / cover),
                     channel(meanCover)};
}

bool isSvg(const std::string& path) {
    // Only the path's letters are lowered, so ".SVG" matches as well. The length test keeps `end()
    // - 4` inside the string.
    return path.size() >= 4 && std::equal(path.end() - 4, path.end(), ".svg", [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) == b;
           });
}

}  // namespace

std::size_t ImageKeyHash::operator()(const ImageKey& key) const {
    return std::hash<std::string>{}(key.source) ^
           (static_cast<std::size_t>(key.width) * 73856093u) ^
           (static_cast<std::size_t>(key.height) * 19349663u);
}

Vec2 ImageCache::svgSize(const std::string& text) {
    const auto open = text.find("<svg");
    if (open == std::string::npos)
        return {};
    const auto close = text.find('>', open);
    // With no closing bracket `close` is npos, the count comes out huge and substr takes the rest
    // of the text.
    const std::string tag = text.substr(open + 4, close - open - 4);
    // Both are needed: a tag with a width but no height falls back to its viewBox.
    Vec2 size{attribute(tag, "width"), attribute(tag, "height")};
    if (size.x > 0 && size.y > 0)
        return size;
    return viewBoxSize(tag);
}

ImageCache::Source& ImageCache::source(const std::string& path) {
    if (auto it = sources_.find(path); it != sources_.end())
        return it->second;
    // The entry is made before the file is read, so a failure is remembered as broken and the next
    // call returns it without reading again. Entries are not erased, and references into the map
    // survive its growth.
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
        // SDL_image 2.6 keeps the parsed picture of an SVG it finds no size in (and an empty one
        // crashes SDL): such a file is not handed to it.
        if (made.natural.x <= 0 || made.natural.y <= 0) {
            Log::error("the SVG " + path + " states no size (width and height, or a viewBox); " +
                       "it is not drawn");
            made.broken = true;
            return made;
        }
        // Moved only after svgSize has read it.
        made.bytes = std::move(*bytes);
        return made;
    }
    const SdlImageLibrary* image = SdlImageLibrary::get();
    SurfacePtr decoded(
        image
            ? image->Load_RW(SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size())), 1)
            : nullptr);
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

const Texture* ImageCache::rasterised(const std::string& path, Source& found, Vec2 pixels) {
    // The larger ratio covers both sides. A 40 by 60 picture drawn at 60 by 90 has both ratios
    // 1.5; squeezed to 10 by 90 it has 0.25 and 1.5, so the key stays 60 by 90. get() has turned
    // broken sources away, so neither natural side is zero.
    const float cover = std::max(pixels.x / found.natural.x, pixels.y / found.natural.y);
    const Vec2 size = found.natural * cover;
    ImageKey key{path, side(size.x), side(size.y)};
    // Finding it also marks the size as used, which keeps it from being dropped. One that failed
    // is found too, and gives null without another try.
    if (const Texture* known = svgs_.find(key))
        return known->drawable() ? known : nullptr;
    if (auto it = pending_.find(key); it != pending_.end())
        return it->second.preview.drawable() ? &it->second.preview : nullptr;
    if (background_ && (starting_ || large(key)))
        return startInBackground(found, std::move(key));
    SurfacePtr surface = rasterise(found.bytes, key.width, key.height);
    const char* error = surface ? "" : IMG_GetError();
    const Texture& kept = keep(std::move(key), {std::move(surface), error});
    return kept.handle ? &kept : nullptr;
}

bool ImageCache::large(const ImageKey& key) {
    // A raster of exactly 512 by 512 is still made on the frame.
    return static_cast<long long>(key.width) * key.height > kLargestOnTheFrame;
}

const Texture* ImageCache::startInBackground(const Source& found, ImageKey key) {
    // The entry is what stops later calls for the same size from starting a second raster.
    Pending& job = pending_[key];
    if (large(key)) {
        // A 1024 by 1440 raster is previewed from one of 32 by 45.
        SurfacePtr small = rasterise(found.bytes, std::max(1, key.width / kPreviewDivisor),
                                     std::max(1, key.height / kPreviewDivisor));
        if (small)
            job.preview.flat = meanColour(small.get());
    }
    // While starting, the future stays without state, which is how startHeld() recognises a held
    // raster. A small one has no preview either, so nothing is drawn for it yet.
    if (!starting_)
        job.raster = rasteriseOnThread(found.bytes, key);
    return job.preview.drawable() ? &job.preview : nullptr;
}

std::future<ImageCache::Raster> ImageCache::rasteriseOnThread(const std::string& svg,
                                                              const ImageKey& key) {
    // The text and size are captured by value, so the job refers to nothing in the cache. It
    // returns a surface only; the texture is made in keep(), when the raster is collected.
    return BackgroundLoader::run([svg, w = key.width, h = key.height] {
        SurfacePtr surface = rasterise(svg, w, h);
        std::string error = surface ? "" : IMG_GetError();
        // SDL keeps its error text per thread and frees it only for threads of its own.
        SDL_TLSCleanup();
        return Raster{std::move(surface), std::move(error)};
    });
}

void ImageCache::firstFrameShown() {
    starting_ = false;
    startHeld();
}

void ImageCache::startHeld() {
    for (auto& [key, job] : pending_)
        if (!job.raster.valid())
            job.raster = rasteriseOnThread(sources_.at(key.source).bytes, key);
}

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
        // get() empties the future, so the entry is erased straight after. The key is copied for
        // keep(), since erasing destroys the original. A failed raster counts as arrived too: its
        // preview goes and the size gives null from then on. Pointers to the preview end here.
        keep(it->first, it->second.raster.get());
        it = pending_.erase(it);
        arrived = true;
    }
    return arrived;
}

bool ImageCache::finishPending() {
    // Held rasters must be started first, as their futures cannot be waited on. `starting_` is
    // left alone, so sizes asked for later are still held until firstFrameShown().
    startHeld();
    for (auto& job : pending_)
        job.second.raster.wait();
    return collectArrivals();
}

}  // namespace engine
