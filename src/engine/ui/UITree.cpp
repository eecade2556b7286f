// The draw-order walk shared by the renderer and the pointer's hit test.
#include "engine/ui/UITree.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {
namespace {

// What an object inherits from above: its parent's placement and the opacity groups' effects.
struct Inherited {
    WorldTransform placement;
    float alpha = 1.0f;
    bool raycastable = true;
};

Inherited below(const Inherited& above, const GameObject& object) {
    Inherited own{above.placement.then(object.transform), above.alpha, above.raycastable};
    if (const auto* group = object.GetComponent<CanvasGroup>()) {
        own.alpha *= group->alpha;
        own.raycastable = own.raycastable && group->blocksRaycasts;
    }
    return own;
}

struct Layer {
    const Canvas* canvas;
    GameObject* object;
    Inherited above;
};

void collectLayers(GameObject& object, const Inherited& above, std::vector<Layer>& layers) {
    if (!object.activeSelf())
        return;
    if (const auto* canvas = object.GetComponent<Canvas>()) {
        if (!canvas->enabled)
            return;
        layers.push_back({canvas, &object, above});
    }
    const Inherited own = below(above, object);
    for (GameObject* child : object.children())
        collectLayers(*child, own, layers);
}

void walk(GameObject& object, const Inherited& above, bool layerRoot,
          const std::function<void(const Graphic&)>& visit) {
    if (!object.activeSelf())
        return;
    if (!layerRoot && object.GetComponent<Canvas>())
        return;  // drawn as a layer of its own
    const Inherited own = below(above, object);
    const WorldRect rect = own.placement.rectOf(object.transform);
    const float textScale = std::abs(own.placement.scale.y);
    for (const auto& component : object.components()) {
        Graphic graphic{&object,
                        dynamic_cast<const Image*>(component.get()),
                        dynamic_cast<const TextLabel*>(component.get()),
                        rect,
                        textScale,
                        own.alpha,
                        own.raycastable};
        if (graphic.image || graphic.label)
            visit(graphic);
    }
    for (GameObject* child : object.children())
        walk(*child, own, false, visit);
}

}  // namespace

void forEachGraphic(const Scene& scene, const std::function<void(const Graphic&)>& visit) {
    std::vector<Layer> layers;
    for (GameObject* root : scene.roots())
        collectLayers(*root, Inherited{}, layers);
    std::stable_sort(layers.begin(), layers.end(), [](const Layer& a, const Layer& b) {
        return a.canvas->sortingOrder < b.canvas->sortingOrder;
    });
    for (const Layer& layer : layers)
        walk(*layer.object, layer.above, true, visit);
}

GameObject* hitTest(const Scene& scene, Vec2 point) {
    if (!ReferenceCanvas::contains(point))
        return nullptr;
    GameObject* hit = nullptr;
    forEachGraphic(scene, [&](const Graphic& graphic) {
        if (graphic.raycastTarget() && graphic.raycastable && graphic.rect.contains(point))
            hit = graphic.object;
    });
    return hit;
}

}  // namespace engine
