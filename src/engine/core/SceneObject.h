// A scene object: a name, an active flag, a place in the transform tree and its components.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vec.h"

namespace engine {

class Scene;

struct Transform {
    // Where the pivot lies, relative to the parent's pivot, in canvas units.
    Vec3 localPosition;
    Vec3 localScale{1.0f, 1.0f, 1.0f};
    // Euler angles in degrees about x, y and z; z turns in the screen's plane.
    Vec3 localRotation;
    // The object's rectangle in the UI tree: its size, and the point of it that sits at
    // localPosition (0,0 the lower left corner, 1,1 the upper right).
    Vec2 size;
    Vec2 pivot{0.5f, 0.5f};
};

class alignas(64) SceneObject {
  public:
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;
    ~SceneObject();

    const std::string& name() const { return name_; }
    Scene& scene() const { return *scene_; }

    bool isActiveSelf() const { return active_; }
    bool isActiveInTree() const;
    void setActive(bool active);

    Transform transform;
    SceneObject* parent() const { return parent_; }
    const std::vector<SceneObject*>& children() const { return children_; }
    // Moves the object under `parent` (nullptr: a root), last among its new siblings, keeping
    // its local layout.
    void setParent(SceneObject* parent);
    void bringToFront();
    int siblingIndex() const;
    // The direct child with that name, active or not.
    SceneObject* findChild(std::string_view name) const;

    template <class T, class... Args>
    T& addComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        attach(std::move(component));
        return ref;
    }
    template <class T>
    T* findComponent() const {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()))
                return t;
        return nullptr;
    }
    template <class T>
    T* findComponentBelow() const {
        if (auto* t = findComponent<T>())
            return t;
        for (auto* child : children_)
            if (auto* t = child->findComponentBelow<T>())
                return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    // Whether any component has a tag (Component::tag): the UI's walks pass over the
    // components of objects without.
    bool hasTaggedComponents() const { return hasTaggedComponents_; }
    // components()[index]->tag(), without reading the component for the first ones.
    ComponentTag tagOf(std::size_t index) const {
        if (index < kKeptTags)
            return static_cast<ComponentTag>((tags_ >> (index * kTagBits)) & kTagMask);
        return components_[index]->tag();
    }
    // The largest tag the object can keep: a layer defining tags checks its values against it.
    static constexpr ComponentTag kMaxTag = 15;

    // Destruction happens at the end of the frame; until then the object works as before.
    void destroy();
    bool isMarkedForDestruction() const { return markedForDestruction_; }

    const Lifetime& lifetime() const { return life_; }

  private:
    friend class Scene;
    static constexpr unsigned kTagBits = 4;
    static constexpr std::uint64_t kTagMask = (1u << kTagBits) - 1;
    static constexpr std::size_t kKeptTags = 64 / kTagBits;
    static_assert(kMaxTag == kTagMask);
    SceneObject(Scene& scene, std::string name);
    void attach(std::unique_ptr<Component> component);

    // What the UI's walks read every frame comes first, with the transform: the first two
    // cache lines of the object.
    bool active_ = true;
    bool markedForDestruction_ = false;
    bool hasTaggedComponents_ = false;
    SceneObject* parent_ = nullptr;
    std::vector<SceneObject*> children_;
    std::vector<std::unique_ptr<Component>> components_;
    std::uint64_t tags_ = 0;  // kTagBits a component, for the first kKeptTags
    Scene* scene_;
    std::string name_;
    Lifetime life_ = std::make_shared<const bool>(true);
};

// Free function spelling for the common case of destroying through a handle.
inline void destroy(SceneObject* object) {
    if (object)
        object->destroy();
}

}  // namespace engine
