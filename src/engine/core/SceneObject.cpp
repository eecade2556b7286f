// Scene objects, their transform tree and their weak-handle lifetimes.
#include "engine/core/SceneObject.h"

#include <algorithm>

#include "engine/core/Scene.h"

namespace engine {

namespace detail {
// Implements the tree links, the active flag, the component list and the lookups behind weak
// handles. A component has no lifetime of its own but shares its object's, so all handles to an
// object and its components empty together. Changes are made here first and then reported to the
// Scene, which runs the hooks that follow from them.
std::weak_ptr<const bool> lifeOf(const SceneObject* object) {
    return object->lifetime();
}
std::weak_ptr<const bool> lifeOf(const Component* component) {
    return component->sceneObject().lifetime();
}
}  // namespace detail

SceneObject* CloneMap::find(const SceneObject* original) const {
    auto it = objects_.find(original);
    return it == objects_.end() ? nullptr : it->second;
}

Component* CloneMap::find(const Component* original) const {
    const SceneObject& owner = original->sceneObject();
    // Only owners that were copied are in the map, so a component outside the copied tree gives
    // nullptr.
    SceneObject* copy = find(&owner);
    if (!copy)
        return nullptr;
    const auto& from = owner.components();
    auto it =
        std::find_if(from.begin(), from.end(), [&](const auto& c) { return c.get() == original; });
    auto index = static_cast<std::size_t>(it - from.begin());
    return index < copy->components().size() ? copy->components()[index].get() : nullptr;
}

SceneObject::SceneObject(Scene& scene, std::string name) : scene_(&scene), name_(std::move(name)) {}

SceneObject::~SceneObject() = default;

bool SceneObject::isActiveInTree() const {
    for (const SceneObject* o = this; o; o = o->parent_)
        if (!o->active_)
            return false;
    return true;
}

void SceneObject::setActive(bool active) {
    if (active_ == active)
        return;
    active_ = active;
    // Under a hidden ancestor nothing is reported; showing that ancestor later wakes this object
    // too. Hiding runs no hook here.
    if (active && isActiveInTree())
        scene_->activated(*this);
}

void SceneObject::setParent(SceneObject* parent) {
    SceneObject* old = parent_;
    auto& siblings = old ? old->children_ : scene_->roots_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    parent_ = parent;
    (parent ? parent->children_ : scene_->roots_).push_back(this);
    // Both lists and parent_ are already updated when the watchers run. The scene comes last, as
    // it may run creation hooks, which then see the new place.
    scene_->childMoved(old, *this, false);
    scene_->childMoved(parent, *this, true);
    scene_->reparented(*this, old);
}

void SceneObject::bringToFront() {
    auto& siblings = parent_ ? parent_->children_ : scene_->roots_;
    auto it = std::find(siblings.begin(), siblings.end(), this);
    // Turns A, B, C into B, C, A for A; the others keep their order.
    if (it != siblings.end())
        std::rotate(it, it + 1, siblings.end());
}

int SceneObject::siblingIndex() const {
    const auto& siblings = parent_ ? parent_->children_ : scene_->roots_;
    return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

SceneObject* SceneObject::findChild(std::string_view name) const {
    for (auto* child : children_)
        if (child->name_ == name)
            return child;
    return nullptr;
}

void SceneObject::attach(std::unique_ptr<Component> component) {
    // Must be set before the scene is told, which asks the component whether it is active in the
    // tree.
    component->gameObject_ = this;
    const ComponentTag tag = component->tag();
    hasTaggedComponents_ = hasTaggedComponents_ || tag != 0;
    // The size before the append is the new component's index. Tag 5 at index 2 is shifted by 8
    // bits, and tagOf(2) shifts it back and masks it. From index 16 on nothing is kept, and tagOf
    // asks the component.
    if (components_.size() < kKeptTags)
        tags_ |= static_cast<std::uint64_t>(tag) << (components_.size() * kTagBits);
    Component& ref = *component;
    components_.push_back(std::move(component));
    scene_->attached(ref);
}

void SceneObject::destroy() {
    if (markedForDestruction_)
        return;
    markedForDestruction_ = true;
    // Tells destroyMarked that there is work, so that it need not search the objects otherwise.
    scene_->pendingDestruction_ = true;
}

bool Component::isActiveInTree() const {
    // False for a component that is not attached to an object yet.
    return gameObject_ && gameObject_->isActiveInTree();
}

}  // namespace engine
