// Reading, writing and checking the remembered window placement.
#include "backend/sdl/WindowPlacement.h"

#include <algorithm>
#include <cstdint>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/storage/Files.h"
#include "engine/storage/JsonDocument.h"

namespace engine {
namespace {

// A window title bar's worth, so the window can be dragged back by it.
constexpr int kGrabWidth = 100;
constexpr int kGrabHeight = 40;

// A whole number no farther from zero than `limit`; anything else is a problem, said.
std::optional<int> whole(const nlohmann::json& object, const char* name, int limit,
                         std::string& problem) {
    auto it = object.find(name);
    // JSON integers of either sign pass; 3.0 is stored as a float, so it is refused like a missing
    // name.
    if (it == object.end() || !it->is_number_integer()) {
        problem = std::string("\"") + name + "\" is missing or not a whole number";
        return std::nullopt;
    }
    // Read wide: a narrowing read would turn 4294967296 into 0.
    const bool inRange =
        it->is_number_unsigned()
            ? it->get<std::uint64_t>() <= static_cast<std::uint64_t>(limit)
            : it->get<std::int64_t>() >= -limit && it->get<std::int64_t>() <= limit;
    if (!inRange) {
        problem = std::string("\"") + name + "\" is out of range: " + it->dump();
        return std::nullopt;
    }
    // The range test above is what lets this narrow to int without changing the value: both limits
    // in use fit easily.
    return it->get<int>();
}

}  // namespace

// Only the left and top borders count, since the size kept is already the inside's: an inside at
// 105, 137 with borders of 5 and 37 gives a corner at 100, 100, and inside() adds them back.
WindowPlacement WindowPlacement::of(PixelRect inside, FrameBorders borders) {
    return {{inside.x - borders.left, inside.y - borders.top, inside.width, inside.height}};
}

PixelRect WindowPlacement::inside(FrameBorders borders) const {
    return {frame.x + borders.left, frame.y + borders.top, frame.width, frame.height};
}

std::optional<WindowPlacement> WindowPlacement::parse(std::string_view json, std::string& problem) {
    std::string failure;
    const auto parsed = JsonDocument::parse(json, failure);
    if (!parsed || !parsed->is_object()) {
        problem = parsed ? "not a JSON object" : failure;
        return std::nullopt;
    }
    const nlohmann::json& doc = *parsed;
    // All four are read before any is checked, so when several are bad `problem` names the last of
    // them.
    const auto x = whole(doc, "x", kFarthestCorner, problem);
    const auto y = whole(doc, "y", kFarthestCorner, problem);
    const auto width = whole(doc, "width", kLargestSide, problem);
    const auto height = whole(doc, "height", kLargestSide, problem);
    if (!x || !y || !width || !height)
        return std::nullopt;
    // This also catches zero and negative sizes, which whole() lets through because its limit
    // works in both directions.
    if (*width < kMinimumWidth || *height < kMinimumHeight) {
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

RememberedPlacement WindowPlacement::load(const std::filesystem::path& file) {
    const Files::Document document = Files::readDocument(file);
    if (document.status == Files::Document::Status::Missing)
        return {};
    const std::string ignoring = "ignoring the window placement in " + file.string() + ": ";
    if (document.status == Files::Document::Status::Unreadable) {
        Log::warning(ignoring + document.failure + "; leaving the file as it is this run");
        return {std::nullopt, true};
    }
    // Where the text was read, parse() replaces this with its own reason if it refuses it; for the
    // other statuses the document's failure stands.
    std::string problem = document.failure;
    std::optional<WindowPlacement> placement;
    if (document.status == Files::Document::Status::Read)
        placement = parse(document.text, problem);
    if (placement)
        return {placement, false};
    std::string failure;
    // Once the bad file is out of the way its name is free, so the empty result leaves keepFile
    // false and a later save may write there.
    if (const auto aside = Files::moveAside(file, "corrupt", failure)) {
        Log::warning(ignoring + problem + "; moved it to " + aside->string());
        return {};
    }
    Log::warning(ignoring + problem + "; it stays where it is (" + failure +
                 ") and is not saved over this run");
    return {std::nullopt, true};
}

// keepFile is not consulted here: a caller holding a load() result with it set must not call this.
bool WindowPlacement::save(const std::filesystem::path& file) const {
    return Files::writeAtomically(file, toJson());
}

// One display has to satisfy both tests alone; overlaps with two neighbours are not added up, and
// an empty list gives false.
bool WindowPlacement::reachableOn(const std::vector<PixelRect>& displays) const {
    return std::any_of(displays.begin(), displays.end(), [this](const PixelRect& d) {
        // The shared span goes negative when the two lie apart. A 200 wide frame at x -150 shares
        // 50 columns with a display starting at 0, too few to grab.
        const int left = std::max(frame.x, d.x);
        const int right = std::min(frame.x + frame.width, d.x + d.width);
        const bool topOnDisplay = frame.y >= d.y && frame.y + kGrabHeight <= d.y + d.height;
        return topOnDisplay && right - left >= std::min(kGrabWidth, frame.width);
    });
}

PixelRect WindowPlacement::fitted(PixelRect frame, PixelRect area) {
    if (area.width <= 0 || area.height <= 0)
        return frame;
    // The 1.0 keeps a small window from being enlarged. For 900 x 1600 in 1200 x 800 the height
    // decides: 0.5, giving 450 x 800.
    const double shrink = std::min({1.0, static_cast<double>(area.width) / frame.width,
                                    static_cast<double>(area.height) / frame.height});
    // The minimums win over the fit, so in a very small area the result can stick out of it and
    // lose its shape.
    frame.width = std::max(kMinimumWidth, static_cast<int>(frame.width * shrink));
    frame.height = std::max(kMinimumHeight, static_cast<int>(frame.height * shrink));
    return frame;
}

PixelRect WindowPlacement::opening(const std::optional<WindowPlacement>& remembered,
                                   const std::vector<PixelRect>& displays,
                                   const std::optional<PixelRect>& usable, PixelRect fallback) {
    // A reachable placement goes back untouched, without fitting, even if part of it hangs off the
    // display.
    if (remembered && remembered->reachableOn(displays))
        return remembered->frame;
    if (remembered) {
        fallback.width = remembered->frame.width;
        fallback.height = remembered->frame.height;
    }
    // With no usable area known the size is not shrunk. Otherwise only the area's size matters, as
    // fitted() leaves the corner alone: 1080 usable rows leave 1032 for the window.
    if (!usable)
        return fallback;
    // Room for a title bar above the window.
    return fitted(fallback, {usable->x, usable->y, usable->width, usable->height - 48});
}

}  // namespace engine
