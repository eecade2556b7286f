// The window's shape turned into her place: beside the table or above it.
#include "scene/OpponentPlacement.h"

#include <cmath>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Screen.h"
#include "engine/ui/WorldRect.h"
#include "scene/TableLayout.h"

namespace brisko {

OpponentPlacement::Place OpponentPlacement::forOutput(int width, int height) {
    Place place{TableLayout::Opponent, 1.0f, {}, false};
    place.shown.surround = Surround;
    if (width <= 0 || height <= 0)
        return place;
    // The canvas fills the height of a window wider than it; the rest of the width, in canvas
    // units, is hers when her frame fits there at the canvas's height.
    const float canvasHeight = engine::ReferenceCanvas::kHeight;
    const float across = std::floor(canvasHeight * static_cast<float>(width) / height);
    const float needed = engine::ReferenceCanvas::kWidth + SideWidth;
    if (across < needed)
        return place;
    // She and the table side by side, the pair centred in the window.
    place.position = {-(engine::ReferenceCanvas::kWidth + SideWidth) / 2, 0.0f, 0.0f};
    place.scale = SideScale;
    place.shown.center = {-SideWidth / 2, 0.0f};
    place.shown.size = {across, canvasHeight};
    place.beside = true;
    return place;
}

void OpponentPlacement::onCreate() {
    engine::Screen::shapeChanged().addListener([self = engine::Ref<OpponentPlacement>(this)] {
        if (self)
            self->follow();
    });
}

// The first shape may have come before she was there.
engine::Routine OpponentPlacement::onStart() {
    follow();
    return {};
}

void OpponentPlacement::follow() {
    const Place place = forOutput(engine::Screen::outputWidth(), engine::Screen::outputHeight());
    auto& transform = sceneObject().transform;
    transform.localPosition = place.position;
    transform.localScale = {place.scale, place.scale, 1.0f};
    engine::Screen::setShownArea(place.shown);
}

}  // namespace brisko
