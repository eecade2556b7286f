/*
 * Runs one timed full-screen advert at a time. start() notes the time, and the countdown, the
 * controls and the progress bar are all worked out from it and the `now` passed in. input() ends
 * an advert through its control or the Back key, whereas a video that runs out ends only when
 * takeEnd() is called. The result waits in end_ until takeEnd() collects it.
 */
#include "backend/sdl/AdvertOverlay.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace engine {

namespace {

constexpr Color kBackdrop{0.043f, 0.196f, 0.125f, 1.0f};
constexpr Color kCream{1.0f, 0.97f, 0.88f, 1.0f};
constexpr Color kPanel{0.0f, 0.0f, 0.0f, 0.55f};
constexpr Color kGold{1.0f, 0.82f, 0.25f, 1.0f};
constexpr Color kDark{0.1f, 0.1f, 0.1f, 1.0f};

DrawItem rect(Vec2 center, Vec2 size, Color color) {
    DrawItem item;
    item.kind = DrawKind::Rect;
    item.center = center;
    item.size = size;
    item.color = color;
    return item;
}

DrawItem text(const std::string& words, Vec2 center, float fontSize, Color color,
              const char* style = "") {
    DrawItem item;
    item.kind = DrawKind::Text;
    item.source = words;
    item.center = center;
    item.size = {1000.0f, fontSize * 1.4f};
    item.fontSize = fontSize;
    item.color = color;
    item.style = style;
    return item;
}

// Sizes are full widths and heights, hence the halves; a point on the edge counts as inside.
bool inside(Vec2 point, Vec2 center, Vec2 size) {
    return std::abs(point.x - center.x) <= size.x / 2 && std::abs(point.y - center.y) <= size.y / 2;
}

// Rounds up, so 4.2 seconds left reads 5 and 0 appears only when the time is up. The small
// subtraction keeps a rounding error just above 3 from reading 4.
std::string seconds(double left) {
    return std::to_string(static_cast<int>(std::ceil(left - 1e-9)));
}

}  // namespace

double AdvertOverlay::lengthOf(Style style) {
    switch (style) {
        case Style::Interstitial:
            return 5.0;
        case Style::Rewarded:
            return 8.0;
        case Style::SkippableVideo:
            return 6.0;
        case Style::RewardedVideo:
            return 8.0;
    }
    // Reached only by a value that no case names.
    return 5.0;
}

void AdvertOverlay::start(const HouseAdvert& advert, Style style, double now) {
    advert_ = advert;
    style_ = style;
    start_ = now;
    showing_ = true;
    // Drops a result nobody collected, so that it is not taken for this advert's.
    end_.reset();
}

// Held at zero once the time is over: an interstitial started at 10 has 3 seconds left at 12 and 0
// at 16.
double AdvertOverlay::left(double now) const {
    return std::max(0.0, lengthOf(style_) - (now - start_));
}

// A video is never closed by hand at its end; takeEnd() finishes it.
bool AdvertOverlay::canClose(double now) const {
    return !isVideo() && left(now) <= 0.0;
}

bool AdvertOverlay::canSkip(double now) const {
    return style_ == Style::SkippableVideo && now - start_ >= kSkipAfter;
}

void AdvertOverlay::end(AdResult result) {
    showing_ = false;
    end_ = result;
}

void AdvertOverlay::input(const PlatformEvent& event, double now) {
    if (!showing_)
        return;
    if (const auto* pointer = std::get_if<PointerEvent>(&event)) {
        // Only the release counts, so a press or a move over a control does nothing.
        if (pointer->phase != PointerPhase::Up)
            return;
        if (canClose(now) && inside(pointer->position, kCloseCenter, kCloseSize))
            end(AdResult::Finished);
        else if (canSkip(now) && inside(pointer->position, kSkipCenter, kSkipSize))
            end(AdResult::Skipped);
    } else if (const auto* key = std::get_if<KeyEvent>(&event)) {
        // Escape does what the control on screen does, once it is there.
        if (!key->down || key->key != Key::Back)
            return;
        if (canClose(now))
            end(AdResult::Finished);
        else if (canSkip(now))
            end(AdResult::Skipped);
    }
}

std::optional<AdResult> AdvertOverlay::takeEnd(double now) {
    // An advert that input() already ended is no longer showing, so a Skipped result is not
    // overwritten by Finished here.
    if (showing_ && isVideo() && left(now) <= 0.0)
        end(AdResult::Finished);
    auto result = end_;
    // Each result is handed out once; a further call gives nothing until another advert ends.
    end_.reset();
    return result;
}

void AdvertOverlay::appendItems(std::vector<DrawItem>& items, double now) const {
    if (!showing_)
        return;
    items.push_back(rect({0, 0}, {1080.0f, 1920.0f}, kBackdrop));
    DrawItem picture;
    picture.kind = DrawKind::Image;
    picture.source = advert_.picture;
    picture.size = {1080.0f, 1920.0f};
    items.push_back(picture);
    items.push_back(text(advert_.headline, {0, 330.0f}, 80.0f, {1, 1, 1, 1}, "Outline"));
    // Lines step downwards by 80 from 170, so three of them sit at 170, 90 and 10.
    float y = 170.0f;
    for (const auto& line : advert_.lines) {
        items.push_back(text(line, {0, y}, 50.0f, kCream));
        y -= 80.0f;
    }
    items.push_back(rect({-400.0f, 870.0f}, {200.0f, 70.0f}, kPanel));
    items.push_back(text("Advert", {-400.0f, 870.0f}, 40.0f, kCream));

    const double remaining = left(now);
    if (isVideo()) {
        items.push_back(rect(kCloseCenter, kCloseSize, kPanel));
        items.push_back(text(seconds(remaining) + " s", kCloseCenter, 48.0f, kCream));
        // The bar grows from 0 to 1000 wide. With 2 of 8 seconds left it is 750 wide and centred
        // at -125, which keeps its left edge at -500.
        const float done = static_cast<float>(1.0 - remaining / lengthOf(style_)) * 1000.0f;
        items.push_back(rect({0, -900.0f}, {1000.0f, 14.0f}, kPanel));
        items.push_back(rect({-500.0f + done / 2, -900.0f}, {done, 14.0f}, kGold));
        if (style_ == Style::SkippableVideo) {
            const bool skip = canSkip(now);
            items.push_back(rect(kSkipCenter, kSkipSize, skip ? kCream : kPanel));
            // The countdown is shown only before kSkipAfter has passed, so the number is never
            // negative.
            items.push_back(text(skip ? "Skip" : "Skip in " + seconds(kSkipAfter - (now - start_)),
                                 kSkipCenter, 48.0f, skip ? kDark : kCream));
        }
    } else if (canClose(now)) {
        items.push_back(rect(kCloseCenter, kCloseSize, kCream));
        items.push_back(text("Close", kCloseCenter, 48.0f, kDark));
    } else {
        // The countdown takes the place where Close will appear; a tap there does nothing until
        // then.
        items.push_back(rect(kCloseCenter, kCloseSize, kPanel));
        items.push_back(text(seconds(remaining) + " s", kCloseCenter, 48.0f, kCream));
    }
}

}  // namespace engine
