// Reading, writing and checking the remembered window placement.
#include "backend/sdl/WindowPlacement.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/storage/Files.h"
#include "engine/storage/JsonDocument.h"

namespace engine {
namespace {

// A window title bar's worth, so the window can be dragged back by it.
constexpr int kGrabWidth = 100;
constexpr int kGrabHeight = 40;

std::optional<int> whole(const nlohmann::json& object, const char* name, std::string& problem) {
    auto it = object.find(name);
    if (it == object.end() || !it->is_number_integer()) {
        problem = std::string("\"") + name + "\" is missing or not a whole number";
        return std::nullopt;
    }
    return it->get<int>();
}

}  // namespace

std::optional<WindowPlacement> WindowPlacement::parse(std::string_view json, std::string& problem) {
    std::string failure;
    const auto parsed = JsonDocument::parse(json, failure);
    if (!parsed || !parsed->is_object()) {
        problem = parsed ? "not a JSON object" : failure;
        return std::nullopt;
    }
    const nlohmann::json& doc = *parsed;
    const auto x = whole(doc, "x", problem);
    const auto y = whole(doc, "y", problem);
    const auto width = whole(doc, "width", problem);
    const auto height = whole(doc, "height", problem);
    if (!x || !y || !width || !height)
        return std::nullopt;
    if (*width < kMinimumWidth || *height < kMinimumHeight || *width > kLargestSide ||
        *height > kLargestSide) {
        problem = "a size of " + std::to_string(*width) + " x " + std::to_string(*height);
        return std::nullopt;
    }
    return WindowPlacement{{*x, *y, *width, *height}};
}

std::string WindowPlacement::toJson() const {
    return nlohmann::ordered_json{
               {"x", frame.x}, {"y", frame.y}, {"width", frame.width}, {"height", frame.height}}
               .dump() +
           "\n";
}

std::optional<WindowPlacement> WindowPlacement::load(const std::filesystem::path& file) {
    const Files::Document document = Files::readDocument(file);
    if (document.status == Files::Document::Status::Missing)
        return std::nullopt;
    std::string problem = document.failure;
    std::optional<WindowPlacement> placement;
    if (document.status == Files::Document::Status::Read)
        placement = parse(document.text, problem);
    if (!placement)
        Log::warning("ignoring the window placement in " + file.string() + ": " + problem);
    return placement;
}

bool WindowPlacement::save(const std::filesystem::path& file) const {
    return Files::writeAtomically(file, toJson());
}

bool WindowPlacement::reachableOn(const std::vector<PixelRect>& displays) const {
    return std::any_of(displays.begin(), displays.end(), [this](const PixelRect& d) {
        const int left = std::max(frame.x, d.x);
        const int right = std::min(frame.x + frame.width, d.x + d.width);
        const bool topOnDisplay = frame.y >= d.y && frame.y + kGrabHeight <= d.y + d.height;
        return topOnDisplay && right - left >= std::min(kGrabWidth, frame.width);
    });
}

PixelRect WindowPlacement::fitted(PixelRect frame, PixelRect area) {
    if (area.width <= 0 || area.height <= 0)
        return frame;
    const double shrink = std::min({1.0, static_cast<double>(area.width) / frame.width,
                                    static_cast<double>(area.height) / frame.height});
    frame.width = std::max(kMinimumWidth, static_cast<int>(frame.width * shrink));
    frame.height = std::max(kMinimumHeight, static_cast<int>(frame.height * shrink));
    return frame;
}

}  // namespace engine
