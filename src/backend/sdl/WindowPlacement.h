// Where the window was and how large: remembered in the data folder between runs.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "render/CanvasSpace.h"

namespace engine {

struct WindowPlacement {
    PixelRect frame;  // the window's inside, in screen coordinates

    friend bool operator==(const WindowPlacement&, const WindowPlacement&) = default;

    static constexpr int kMinimumWidth = 180;
    static constexpr int kMinimumHeight = 320;
    static constexpr int kLargestSide = 16384;

    // The placement a JSON text describes; nullopt with `problem` said when it is not one.
    static std::optional<WindowPlacement> parse(std::string_view json, std::string& problem);
    std::string toJson() const;

    // The file's placement; nullopt when there is none, or (with a log line) a bad one.
    static std::optional<WindowPlacement> load(const std::filesystem::path& file);
    bool save(const std::filesystem::path& file) const;

    // True when enough of the window's top edge lies on one of `displays` to grab it there.
    bool reachableOn(const std::vector<PixelRect>& displays) const;
    // The size scaled down, keeping its shape, to fit inside `area` (a display's usable part).
    static PixelRect fitted(PixelRect frame, PixelRect area);
};

}  // namespace engine
