// Small builders for UI scenes in tests: a layer, boxes with an image, labels.
#pragma once

#include <string>

#include "engine/core/Scene.h"
#include "engine/ui/Widgets.h"

namespace testing_support {

inline engine::GameObject& layer(engine::Scene& scene, std::string name, int sortingOrder = 0,
                                 engine::GameObject* parent = nullptr) {
    auto& object = scene.createObject(std::move(name), parent);
    object.transform.size = {1080, 1920};
    object.AddComponent<engine::Canvas>().sortingOrder = sortingOrder;
    return object;
}

// An object centred at `center` (relative to its parent) with an Image whose sprite is its name.
inline engine::GameObject& box(engine::Scene& scene, engine::GameObject& parent, std::string name,
                               engine::Vec2 center, engine::Vec2 size) {
    auto& object = scene.createObject(name, &parent);
    object.transform.localPosition = {center.x, center.y, 0};
    object.transform.size = size;
    object.AddComponent<engine::Image>().setSprite(std::move(name));
    return object;
}

}  // namespace testing_support
