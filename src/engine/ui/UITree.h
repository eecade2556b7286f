// Walking the UI tree in draw order, and finding what the pointer is over.
#pragma once

#include <functional>

#include "engine/core/Scene.h"
#include "engine/ui/Widgets.h"
#include "engine/ui/WorldRect.h"

namespace engine {

// One image or text label as the tree shows it this frame.
struct Graphic {
    GameObject* object = nullptr;
    const Image* image = nullptr;  // exactly one of image and label is set
    const TextLabel* label = nullptr;
    WorldRect rect;
    float textScale = 1.0f;   // the world scale a font size is multiplied by
    float alpha = 1.0f;       // the product of every CanvasGroup alpha at and above the object
    bool raycastable = true;  // no CanvasGroup at or above the object turns raycasts off

    bool raycastTarget() const { return image ? image->raycastTarget : label->raycastTarget; }
};

// Every graphic under an enabled, active layer, back to front: layers by sortingOrder (stable,
// scene order among equals), then depth first in child order, parents before children, and an
// object's graphics in component order. Inactive objects are skipped with their subtrees.
// Graphics whose alpha is zero are visited too: an invisible image still catches the pointer.
void forEachGraphic(const Scene& scene, const std::function<void(const Graphic&)>& visit);

// The object of the last graphic in draw order that is a raycast target, is not behind a
// CanvasGroup that blocks raycasts and contains `point`; nullptr outside the canvas.
GameObject* hitTest(const Scene& scene, Vec2 point);

}  // namespace engine
