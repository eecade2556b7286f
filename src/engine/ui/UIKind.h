// The UI's own components by kind, as their component tags: the UI's per-frame tree walks tell
// them apart without dynamic_cast and, for an object's first components, without reading them.
#pragma once

#include <cstddef>

#include "engine/core/SceneObject.h"

namespace engine {

// None is the core's untagged 0: every component that is not one of these.
enum class UIKind : ComponentTag { None = 0, Layer, OpacityGroup, Image, TextLabel, ScrollArea };
static_assert(static_cast<ComponentTag>(UIKind::ScrollArea) <= SceneObject::kMaxTag);

constexpr ComponentTag uiTag(UIKind kind) {
    return static_cast<ComponentTag>(kind);
}

// What kind of UI component components()[index] of `object` is.
inline UIKind uiKindOf(const SceneObject& object, std::size_t index) {
    return static_cast<UIKind>(object.tagOf(index));
}

// The first component of `object` that is a T, one of the UI's tagged components (T::kKind),
// as findComponent<T> finds it but told by its tag: for look-ups made every frame, where a
// cast per component (a string compare per type on this toolchain) adds up.
template <class T>
T* findTagged(const SceneObject& object) {
    if (!object.hasTaggedComponents())
        return nullptr;
    const auto& components = object.components();
    for (std::size_t i = 0; i < components.size(); ++i)
        if (uiKindOf(object, i) == T::kKind)
            return static_cast<T*>(components[i].get());
    return nullptr;
}

}  // namespace engine
