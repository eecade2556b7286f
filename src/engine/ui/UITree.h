// Walking the UI tree in draw order, and finding what the pointer is over.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/ui/Widgets.h"
#include "engine/ui/WorldRect.h"

namespace engine {

class Engine;

// An upright part of the canvas that a scrolling area lets through.
struct ClipBox {
    Vec2 min;
    Vec2 max;

    bool contains(Vec2 point) const {
        return point.x >= min.x && point.x <= max.x && point.y >= min.y && point.y <= max.y;
    }
    ClipBox intersected(const ClipBox& other) const;
};

// One image or text label as the tree shows it this frame.
struct Graphic {
    SceneObject* object = nullptr;
    const Image* image = nullptr;  // exactly one of image and label is set
    const TextLabel* label = nullptr;
    WorldRect rect;
    float textScale = 1.0f;       // the world scale a font size is multiplied by
    float alpha = 1.0f;           // the product of every OpacityGroup alpha at and above the object
    float shrink = 1.0f;          // see DrawItem::shrink
    bool raycastable = true;      // no OpacityGroup at or above the object turns raycasts off
    std::optional<ClipBox> clip;  // what a ScrollArea at or above the object lets through

    bool hitTestable() const { return image ? image->hitTestable : label->hitTestable; }
};

// The canvases of the engine's scene, kept as they awake so that finding the layers needs no
// walk of the whole tree. A module of the engine; Layer::onCreate joins it.
class CanvasLayers {
  public:
    explicit CanvasLayers(Engine& /*engine*/) {}
    CanvasLayers(const CanvasLayers&) = delete;
    CanvasLayers& operator=(const CanvasLayers&) = delete;

    void add(Layer& canvas) { canvases_.emplace_back(&canvas); }
    // The canvases whose objects live, by drawOrder and then in scene order; some of them
    // may be switched off, inactive or under a layer that is off.
    const std::vector<Ref<Layer>>& inDrawOrder();

  private:
    std::vector<Ref<Layer>> canvases_;  // kept sorted from the last call
};

// Both walks below take the layers from the running engine's CanvasLayers, so `scene` is that
// engine's scene, launched (a canvas counts from its onCreate on).

// Every graphic under an enabled, active layer, back to front: layers by drawOrder (scene
// order among equals), then depth first in child order, parents before children, and an
// object's graphics in component order. Inactive objects are skipped with their subtrees.
// Graphics whose alpha is zero are visited too: an invisible image still catches the pointer.
// `visit` must leave the tree as it is.
void forEachGraphic(const Scene& scene, const std::function<void(const Graphic&)>& visit);

// The object of the last graphic in draw order that is a raycast target, is not behind a
// OpacityGroup that blocks raycasts and contains `point`; nullptr outside the canvas. It walks
// back to front and stops at the first such graphic, passing over subtrees that block raycasts.
SceneObject* hitTest(const Scene& scene, Vec2 point);

}  // namespace engine
