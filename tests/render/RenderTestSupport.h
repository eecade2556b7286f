// Helpers for the compositor's tests: pixels of a surface, a scratch assets folder.
#pragma once

#include <SDL.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/resources/Resources.h"
#include "support/TempDir.h"

namespace testing_support {

// The channels are int and not Uint8, so differences in near() can go below zero and the stream
// operator prints numbers, not characters.
struct Rgb {
    int r = 0;
    int g = 0;
    int b = 0;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

inline std::ostream& operator<<(std::ostream& out, const Rgb& c) {
    return out << "rgb(" << c.r << ", " << c.g << ", " << c.b << ")";
}

// The point must lie within the surface; nothing here checks it. Alpha is dropped, so a clear
// pixel still reports its stored colour.
inline Rgb pixelAt(SDL_Surface* surface, int x, int y) {
    SDL_LockSurface(surface);
    const auto* row = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch;
    Uint32 value = 0;
    // Copies just the bytes one pixel has in this format; the rest of value stays zero.
    SDL_memcpy(&value, row + x * surface->format->BytesPerPixel, surface->format->BytesPerPixel);
    SDL_UnlockSurface(surface);
    Uint8 r = 0, g = 0, b = 0;
    SDL_GetRGB(value, surface->format, &r, &g, &b);
    return {r, g, b};
}

// Within a few steps per channel: blending and rasterising round.
inline bool near(Rgb a, Rgb b, int tolerance = 6) {
    // The tolerance is inclusive and applies to each channel alone: with 6, a red of 122 passes
    // for 128 and 121 does not.
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

// Points the game's assets at a fresh folder while it lives.
class ScratchAssets {
  public:
    ScratchAssets() : previous_(engine::Resources::assetsRoot()) {
        engine::Resources::setAssetsRoot(folder_.path());
    }
    // Runs before the members are destroyed, so the old root is back before the folder goes.
    ~ScratchAssets() { engine::Resources::setAssetsRoot(previous_); }
    ScratchAssets(const ScratchAssets&) = delete;
    ScratchAssets& operator=(const ScratchAssets&) = delete;

    void write(const std::string& assetPath, const std::string& bytes) const {
        const auto file = folder_.path() / assetPath;
        std::filesystem::create_directories(file.parent_path());
        // The temporary stream closes at the end of this statement, so the bytes can be read as
        // soon as write() returns.
        std::ofstream(file, std::ios::binary) << bytes;
    }
    std::filesystem::path path(const std::string& assetPath) const {
        return folder_.path() / assetPath;
    }

  private:
    TempDir folder_;
    std::filesystem::path previous_;
};

}  // namespace testing_support
