// Behaviour attached to a scene object, with the hooks the engine calls.
#pragma once

#include <memory>

#include "engine/core/Routine.h"

namespace engine {

class SceneObject;
class CloneMap;

// The UI's own components by name, so that the UI's per-frame tree walks need no dynamic_cast.
enum class UIKind : unsigned char { None, Layer, OpacityGroup, Image, TextLabel };

class Component {
  public:
    virtual ~Component() = default;
    Component(Component&&) = delete;
    Component& operator=(const Component&) = delete;

    SceneObject& sceneObject() const { return *gameObject_; }
    // True while the object and all its parents are active.
    bool isActiveInTree() const;

    // Runs the routine's first step at once; the rest runs on later frames while the object lives.
    void startRoutine(Routine routine);

    // Creation hook: once, before any Start, when the object is first active after the scene
    // is built or the component is added.
    virtual void onCreate() {}
    // First-frame hook; may be a stepwise routine. An empty Routine means nothing is left to run.
    virtual Routine onStart() { return {}; }
    // The base hook has nothing to do: the first call marks the component so that the frame
    // loop stops calling it.
    virtual void onFrame() { hasNoUpdate_ = true; }
    virtual void onPause(bool /*paused*/) {}
    virtual void onDestroy() {}

    // Copies made by Scene::instantiate. Components that may sit in a template derive from
    // Cloneable; the others cannot be copied, and a copy of their object goes without them.
    virtual std::unique_ptr<Component> clone() const { return nullptr; }
    // Points the copy's handles at objects of the copied tree.
    virtual void remapRefs(const CloneMap& /*map*/) {}

    // Which UI component this is (engine/ui/Widgets.h); None for every other component.
    virtual UIKind uiKind() const { return UIKind::None; }

  protected:
    Component() = default;
    // Copies the settings only: the copy belongs to no object until it is attached.
    Component(const Component&) {}

  private:
    friend class SceneObject;
    friend class Scene;
    SceneObject* gameObject_ = nullptr;
    bool awoken_ = false;
    bool started_ = false;
    bool hasNoUpdate_ = false;
};

// Gives a component class its copy operation from its copy constructor.
template <class Derived, class Base = Component>
class Cloneable : public Base {
  public:
    using Base::Base;
    std::unique_ptr<Component> clone() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
};

}  // namespace engine
