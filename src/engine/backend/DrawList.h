// The draw list: what the UI tree hands the display each frame, back to front.
#pragma once

#include <string>
#include <vector>

#include "engine/DrawChanges.h"
#include "engine/core/Vec.h"

namespace engine {

// What the UI tree asks the backend to draw, in order, back to front. Positions and sizes are in
// the reference canvas (1080 x 1920, origin at the centre, y up).
enum class DrawKind {
    Image,  // `source` is an image path under assets/, e.g. "Images/CardFront.svg"
    Text,   // `source` is the UTF-8 text
    Rect,   // a solid quad in `color`
};

enum class TextAlign { Left, Center, Right };

struct DrawItem {
    DrawKind kind = DrawKind::Rect;
    std::string source;
    Vec2 center;         // where the quad's centre lands
    Vec2 size;           // the quad's size before rotation
    float rotation = 0;  // degrees, counter-clockwise about the centre
    Color color;         // tint; alpha already multiplied by every opacity group above
    // Below 1: the item is drawn this many times smaller than at rest, as its picture at rest
    // shrunk (see OpacityGroup::shrinksAsPicture); `size` and `fontSize` are the drawn ones.
    float shrink = 1.0f;
    // Text only.
    float fontSize = 0;
    std::string style;  // a named look, e.g. "Outline"; empty for plain
    TextAlign align = TextAlign::Center;
    // Only the part inside this upright rectangle is drawn (a scrolling area's view).
    bool clipped = false;
    Vec2 clipCenter;
    Vec2 clipSize;

    friend bool operator==(const DrawItem&, const DrawItem&) = default;
};

// The part of the canvas plane the window shows, fitted into it as large as it goes and
// centred: the reference canvas unless the game widens it (units as a DrawItem's; whole units
// across, as a renderer's logical size is). `surround` fills what no item covers there and any
// bars beside it.
struct ShownArea {
    Vec2 center;
    Vec2 size{1080.0f, 1920.0f};
    Color surround{0.0f, 0.0f, 0.0f, 1.0f};

    friend bool operator==(const ShownArea&, const ShownArea&) = default;
};

struct DrawList {
    std::vector<DrawItem> items;
    ShownArea shown;
    // False when the list equals the last frame's: the backend may keep the picture it has.
    bool changed = true;
    DrawChanges changes;
};

}  // namespace engine
