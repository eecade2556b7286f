// Where the window was and how large: remembered in the data folder between runs.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "render/CanvasSpace.h"

namespace engine {

// How far a window manager's frame (title bar, edges) reaches out of the window's inside.
struct FrameBorders {
    int top = 0;
    int left = 0;
    int bottom = 0;
    int right = 0;
};

// Kept as SDL_CreateWindow takes it: a window manager puts the frame's outer corner where the
// window is asked to open, while SDL reports the inside's corner. Remembering the inside's
// corner would open the window lower and further right by the frame at every launch.
struct RememberedPlacement;

struct WindowPlacement {
    PixelRect frame;  // x, y: the frame's outer corner; width, height: the inside's size

    friend bool operator==(const WindowPlacement&, const WindowPlacement&) = default;

    static constexpr int kMinimumWidth = 180;
    static constexpr int kMinimumHeight = 320;
    static constexpr int kLargestSide = 16384;
    // Farther out than any arrangement of displays; keeps every sum of a place and a size in range.
    static constexpr int kFarthestCorner = 1 << 20;

    // The placement of a window whose inside is at `inside`, framed by `borders`.
    static WindowPlacement of(PixelRect inside, FrameBorders borders);
    // The inside's place and size again, as SDL_SetWindowPosition takes them.
    PixelRect inside(FrameBorders borders) const;

    // The placement a JSON text describes; nullopt with `problem` said when it is not one.
    static std::optional<WindowPlacement> parse(std::string_view json, std::string& problem);
    std::string toJson() const;

    // What the file holds. A bad one is moved aside (with a log line) and its bytes kept; one
    // that could not be read, or moved, is left alone and must not be saved over in this run.
    static RememberedPlacement load(const std::filesystem::path& file);
    bool save(const std::filesystem::path& file) const;

    // True when enough of the window's top edge lies on one of `displays` to grab it there.
    bool reachableOn(const std::vector<PixelRect>& displays) const;
    // The size scaled down, keeping its shape, to fit inside `area` (a display's usable part).
    static PixelRect fitted(PixelRect frame, PixelRect area);
    // Where to open the window: the remembered placement when it can be reached on `displays`;
    // else the place of `fallback` with the remembered size (or the fallback's), fitted into
    // `usable` (the first display's usable part, when known).
    static PixelRect opening(const std::optional<WindowPlacement>& remembered,
                             const std::vector<PixelRect>& displays,
                             const std::optional<PixelRect>& usable, PixelRect fallback);
};

struct RememberedPlacement {
    std::optional<WindowPlacement> placement;
    bool keepFile = false;
};

}  // namespace engine
