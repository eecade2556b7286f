// Small builders for UI scenes in tests: a layer, boxes with an image, labels.
#pragma once

#include <string>

#include "engine/core/Scene.h"
#include "engine/ui/Widgets.h"

namespace testing_support {

inline engine::SceneObject& layer(engine::Scene& scene, std::string name, int drawOrder = 0,
                                  engine::SceneObject* parent = nullptr) {
    auto& object = scene.createObject(std::move(name), parent);
    object.transform.size = {1080, 1920};
    object.addComponent<engine::Layer>().drawOrder = drawOrder;
    return object;
}

// An object centred at `center` (relative to its parent) with an Image whose sprite is its name.
inline engine::SceneObject& box(engine::Scene& scene, engine::SceneObject& parent, std::string name,
                                engine::Vec2 center, engine::Vec2 size) {
    auto& object = scene.createObject(name, &parent);
    object.transform.localPosition = {center.x, center.y, 0};
    object.transform.size = size;
    object.addComponent<engine::Image>().setSprite(std::move(name));
    return object;
}

}  // namespace testing_support
