// The draw-order walk shared by the renderer and the pointer's hit test.
#include "engine/ui/UITree.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"

namespace engine {
namespace {

// What an object inherits from above: its parent's placement and the opacity groups' effects.
struct Inherited {
    WorldTransform placement;
    float alpha = 1.0f;
    float shrink = 1.0f;
    bool raycastable = true;
    std::optional<ClipBox> clip;
};

// What an object's components mean to the walk, read in one pass.
struct Parts {
    const Layer* canvas = nullptr;  // the first of each, as findComponent finds it
    const OpacityGroup* group = nullptr;
    bool clips = false;        // it is a scrolling area's view
    bool graphics = false;     // it has an image or a label
    bool hitTestable = false;  // one of them takes the pointer
};

Parts partsOf(const SceneObject& object) {
    Parts parts;
    if (!object.hasTaggedComponents())
        return parts;
    const auto& components = object.components();
    for (std::size_t i = 0; i < components.size(); ++i) {
        const Component* component = components[i].get();
        switch (uiKindOf(object, i)) {
            case UIKind::Layer:
                if (!parts.canvas)
                    parts.canvas = static_cast<const Layer*>(component);
                break;
            case UIKind::OpacityGroup:
                if (!parts.group)
                    parts.group = static_cast<const OpacityGroup*>(component);
                break;
            case UIKind::Image:
                parts.graphics = true;
                parts.hitTestable |= static_cast<const Image*>(component)->hitTestable;
                break;
            case UIKind::TextLabel:
                parts.graphics = true;
                parts.hitTestable |= static_cast<const TextLabel*>(component)->hitTestable;
                break;
            case UIKind::ScrollArea:
                parts.clips = true;
                break;
            case UIKind::None:
                break;
        }
    }
    return parts;
}

// The upright box around a rect, turned or not.
ClipBox boxAround(const WorldRect& rect) {
    const float turn = rect.rotation * 3.14159265358979f / 180.0f;
    const float c = std::fabs(std::cos(turn));
    const float s = std::fabs(std::sin(turn));
    const Vec2 half{(std::fabs(rect.size.x) * c + std::fabs(rect.size.y) * s) / 2,
                    (std::fabs(rect.size.x) * s + std::fabs(rect.size.y) * c) / 2};
    return {{rect.center.x - half.x, rect.center.y - half.y},
            {rect.center.x + half.x, rect.center.y + half.y}};
}

// How many times smaller than at rest an object scaled evenly down is; 1 for any other scale.
float shrinkOf(Vec3 scale) {
    const bool evenlyDown = scale.x == scale.y && scale.x > 0.0f && scale.x < 1.0f;
    return evenlyDown ? scale.x : 1.0f;
}

Inherited below(const Inherited& above, const SceneObject& object, const Parts& parts) {
    Inherited own{above.placement.then(object.transform), above.alpha, above.shrink,
                  above.raycastable, above.clip};
    if (const OpacityGroup* group = parts.group) {
        own.alpha *= group->alpha;
        own.raycastable = own.raycastable && group->catchesPointer;
        if (group->shrinksAsPicture)
            own.shrink *= shrinkOf(object.transform.localScale);
    }
    if (parts.clips) {
        const ClipBox view = boxAround(own.placement.rectOf(object.transform));
        own.clip = own.clip ? own.clip->intersected(view) : view;
    }
    return own;
}

// What the children of `object` inherit, folded from the scene root down; false when it or an
// object above it is inactive or carries a switched-off layer, which hides the layers below.
bool passesDown(const SceneObject& object, Inherited& inherited) {
    if (object.parent() && !passesDown(*object.parent(), inherited))
        return false;
    if (!object.isActiveSelf())
        return false;
    const Parts parts = partsOf(object);
    if (parts.canvas && !parts.canvas->enabled)
        return false;
    inherited = below(inherited, object, parts);
    return true;
}

// Whether `canvas` is a layer of `scene` now, and if so what its object inherits from above.
bool isLayer(const Layer& canvas, const Scene& scene, Inherited& above) {
    const SceneObject& object = canvas.sceneObject();
    if (!canvas.enabled || !object.isActiveSelf() || &object.scene() != &scene ||
        partsOf(object).canvas != &canvas)
        return false;
    above = Inherited{};
    return !object.parent() || passesDown(*object.parent(), above);
}

int depthOf(const SceneObject& object) {
    int depth = 0;
    for (const SceneObject* o = object.parent(); o; o = o->parent())
        ++depth;
    return depth;
}

// Whether `a` comes before `b` in a depth-first walk of the scene, parents before children.
bool precedesInScene(const SceneObject& a, const SceneObject& b) {
    const SceneObject* x = &a;
    const SceneObject* y = &b;
    int dx = depthOf(a);
    int dy = depthOf(b);
    for (; dx > dy; --dx)
        x = x->parent();
    for (; dy > dx; --dy)
        y = y->parent();
    if (x == y)
        return x == &a && &a != &b;  // an ancestor comes first
    while (x->parent() != y->parent()) {
        x = x->parent();
        y = y->parent();
    }
    return x->siblingIndex() < y->siblingIndex();
}

bool drawsBefore(const Ref<Layer>& a, const Ref<Layer>& b) {
    if (a->drawOrder != b->drawOrder)
        return a->drawOrder < b->drawOrder;
    return precedesInScene(a->sceneObject(), b->sceneObject());
}

void walk(SceneObject& object, const Inherited& above, bool layerRoot,
          const std::function<void(const Graphic&)>& visit) {
    if (!object.isActiveSelf())
        return;
    // The tree lies all over the heap and is mostly out of the cache when a frame starts:
    // the children's first lines are asked for at once rather than each when it is reached.
    for (const SceneObject* child : object.children()) {
        __builtin_prefetch(child);
        __builtin_prefetch(reinterpret_cast<const char*>(child) + 64);
    }
    const Parts parts = partsOf(object);
    if (!layerRoot && parts.canvas)
        return;  // drawn as a layer of its own
    const Inherited own = below(above, object, parts);
    if (parts.graphics) {
        Graphic graphic{&object,
                        nullptr,
                        nullptr,
                        own.placement.rectOf(object.transform),
                        std::abs(own.placement.scale.y),
                        own.alpha,
                        own.shrink,
                        own.raycastable,
                        own.clip};
        const auto& components = object.components();
        for (std::size_t i = 0; i < components.size(); ++i) {
            const UIKind kind = uiKindOf(object, i);
            const Component* component = components[i].get();
            graphic.image = kind == UIKind::Image ? static_cast<const Image*>(component) : nullptr;
            graphic.label =
                kind == UIKind::TextLabel ? static_cast<const TextLabel*>(component) : nullptr;
            if (graphic.image || graphic.label)
                visit(graphic);
        }
    }
    for (SceneObject* child : object.children())
        walk(*child, own, false, visit);
}

// The walk in reverse draw order, children last to first and then the object itself, up to the
// first raycast target under the point.
SceneObject* hitIn(SceneObject& object, const Inherited& above, bool layerRoot, Vec2 point) {
    if (!object.isActiveSelf())
        return nullptr;
    const Parts parts = partsOf(object);
    if (!layerRoot && parts.canvas)
        return nullptr;
    const Inherited own = below(above, object, parts);
    if (!own.raycastable)
        return nullptr;  // nothing at or below it takes the pointer
    if (own.clip && !own.clip->contains(point))
        return nullptr;  // hidden by a scrolling area's edge
    const auto& children = object.children();
    for (auto child = children.rbegin(); child != children.rend(); ++child)
        if (SceneObject* hit = hitIn(**child, own, false, point))
            return hit;
    if (parts.hitTestable && own.placement.rectOf(object.transform).contains(point))
        return &object;
    return nullptr;
}

}  // namespace

ClipBox ClipBox::intersected(const ClipBox& other) const {
    return {{std::max(min.x, other.min.x), std::max(min.y, other.min.y)},
            {std::min(max.x, other.max.x), std::min(max.y, other.max.y)}};
}

const std::vector<Ref<Layer>>& CanvasLayers::inDrawOrder() {
    std::erase_if(canvases_, [](const Ref<Layer>& canvas) { return !canvas; });
    // Orders rarely change, so the list is almost always sorted already.
    if (!std::is_sorted(canvases_.begin(), canvases_.end(), drawsBefore))
        std::sort(canvases_.begin(), canvases_.end(), drawsBefore);
    return canvases_;
}

void forEachGraphic(const Scene& scene, const std::function<void(const Graphic&)>& visit) {
    const auto& canvases = Engine::current().module<CanvasLayers>().inDrawOrder();
    for (const Ref<Layer>& canvas : canvases) {
        Inherited above;
        if (isLayer(*canvas, scene, above))
            walk(canvas->sceneObject(), above, true, visit);
    }
}

SceneObject* hitTest(const Scene& scene, Vec2 point) {
    if (!ReferenceCanvas::contains(point))
        return nullptr;
    const auto& canvases = Engine::current().module<CanvasLayers>().inDrawOrder();
    for (auto canvas = canvases.rbegin(); canvas != canvases.rend(); ++canvas) {
        Inherited above;
        if (isLayer(**canvas, scene, above))
            if (SceneObject* hit = hitIn((*canvas)->sceneObject(), above, true, point))
                return hit;
    }
    return nullptr;
}

}  // namespace engine
