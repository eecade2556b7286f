// Weak handles to scene objects and components: they read empty once the object is destroyed.
#pragma once

#include <memory>
#include <type_traits>
#include <unordered_map>

namespace engine {

class SceneObject;
class Component;

using Lifetime = std::shared_ptr<const bool>;

namespace detail {
std::weak_ptr<const bool> lifeOf(const SceneObject* object);
std::weak_ptr<const bool> lifeOf(const Component* component);
}  // namespace detail

// Maps the objects of a template to those of its copy while a copy is being made.
class CloneMap {
  public:
    void add(const SceneObject* original, SceneObject* copy) { objects_[original] = copy; }
    SceneObject* find(const SceneObject* original) const;
    // The component at the same place in the copy, or nullptr when `original` lies outside it.
    Component* find(const Component* original) const;

  private:
    std::unordered_map<const SceneObject*, SceneObject*> objects_;
};

template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}  // NOLINT: an empty handle reads like a null pointer
    Ref(T* target)          // NOLINT: handles are made from plain pointers everywhere
        : target_(target) {
        if (!target_)
            return;
        if constexpr (std::is_base_of_v<SceneObject, T> || std::is_base_of_v<Component, T>) {
            life_ = detail::lifeOf(target_);
        } else {
            // An interface that a component implements: its life is the component's.
            if (auto* component = dynamic_cast<const Component*>(target_))
                life_ = detail::lifeOf(component);
        }
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other)  // NOLINT: upcasts are implicit, as for pointers
        : Ref(static_cast<T*>(other.get())) {}

    T* get() const { return life_.expired() ? nullptr : target_; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }

    // Points the handle at the copy of its target when the target belongs to a copied tree.
    void remap(const CloneMap& map) {
        if (!get())
            return;
        if constexpr (std::is_base_of_v<SceneObject, T>) {
            if (auto* copy = map.find(target_))
                *this = Ref(copy);
        } else if constexpr (std::is_base_of_v<Component, T>) {
            if (auto* copy = map.find(target_))
                *this = Ref(static_cast<T*>(copy));
        } else {
            if (auto* copy = map.find(dynamic_cast<const Component*>(target_)))
                *this = Ref(dynamic_cast<T*>(copy));
        }
    }

  private:
    T* target_ = nullptr;
    std::weak_ptr<const bool> life_;
};

}  // namespace engine
