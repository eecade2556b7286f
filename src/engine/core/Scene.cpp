// The scene's object store and the hooks it runs each frame.
#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/TypeName.h"

namespace engine {

// Stores the objects and takes their components through creation, start, frame and destruction
// hooks. A new component enters three lists at once: all components, those to update and those not
// yet started. Its onCreate runs once the scene has launched and its object is active in the tree;
// startPending then calls onStart, and only after that does updateAll call onFrame. Destruction is
// deferred: destroy only marks an object, and destroyMarked later runs the hooks, empties the
// handles and frees the memory. Hooks may add objects and components at nearly every step, so the
// loops around them go by index.
Scene::~Scene() {
    // Handles must read empty before any memory goes away.
    for (auto& object : objects_)
        object->life_.reset();
}

SceneObject& Scene::createObject(std::string name, SceneObject* parent) {
    objects_.push_back(std::unique_ptr<SceneObject>(new SceneObject(*this, std::move(name))));
    SceneObject& object = *objects_.back();
    object.parent_ = parent;
    (parent ? parent->children_ : roots_).push_back(&object);
    // Comes last, so that the watcher finds the child already linked. The child has no components
    // yet, and a copy does not have its original's transform yet.
    childMoved(parent, object, true);
    return object;
}

void Scene::watchChildren(const SceneObject& parent, ChildWatcher watcher) {
    std::erase_if(childWatchers_, [&parent](const auto& entry) { return entry.first == &parent; });
    if (watcher)
        childWatchers_.emplace_back(&parent, std::move(watcher));
}

// Watchers are matched by the parent's address alone, and only direct children are reported.
void Scene::childMoved(const SceneObject* parent, const SceneObject& child, bool arrived) const {
    if (!parent)
        return;
    for (const auto& [watched, watcher] : childWatchers_)
        if (watched == parent)
            watcher(child, arrived);
}

void Scene::attached(Component& component) {
    components_.push_back(&component);
    updating_.push_back(&component);
    unstarted_.push_back(&component);
    startMayBeDue_ = true;
    // While a copy is being made, its components are only listed here; instantiate wakes them once
    // their handles point into the copy.
    if (launched_ && cloning_ == 0 && component.isActiveInTree())
        awake(component);
}

void Scene::awake(Component& component) {
    if (component.awoken_)
        return;
    // Set before the hook, so that a hook which leads back here, say by reparenting its own
    // object, does not run onCreate a second time.
    component.awoken_ = true;
    component.onCreate();
}

void Scene::awakeTree(SceneObject& object) {
    // Checks only the object's own flag, so callers make sure that the ancestors are active. A
    // hidden child is passed over with its subtree and woken when it is shown.
    if (!object.isActiveSelf())
        return;
    // Index loops: a creation hook may add components or children.
    for (std::size_t i = 0; i < object.components_.size(); ++i)
        awake(*object.components_[i]);
    for (std::size_t i = 0; i < object.children_.size(); ++i)
        awakeTree(*object.children_[i]);
}

void Scene::activated(SceneObject& object) {
    startMayBeDue_ = true;
    if (launched_)
        awakeTree(object);
}

void Scene::reparented(SceneObject& object, SceneObject* /*oldParent*/) {
    startMayBeDue_ = true;
    // A move from a hidden parent to a visible one can show the object for the first time.
    // Components that are already awake are skipped by awake.
    if (launched_ && object.isActiveInTree())
        awakeTree(object);
}

void Scene::launch() {
    // Set before the walk, so that whatever the creation hooks add to active objects wakes at
    // once.
    launched_ = true;
    for (std::size_t i = 0; i < roots_.size(); ++i)
        awakeTree(*roots_[i]);
}

SceneObject& Scene::cloneTree(const SceneObject& original, SceneObject* parent, CloneMap& map) {
    SceneObject& copy = createObject(original.name(), parent);
    // Written directly and not through setActive, which could call activated in the middle of the
    // copy.
    copy.active_ = original.active_;
    copy.transform = original.transform;
    map.add(&original, &copy);
    for (const auto& component : original.components_) {
        if (auto clone = component->clone()) {
            copy.attach(std::move(clone));
        } else {
            const Component& uncopied = *component;
            Log::warning(shortTypeName(typeid(uncopied)) + " cannot be copied; the copy of \"" +
                         original.name() + "\" goes without it");
        }
    }
    for (const SceneObject* child : original.children_)
        cloneTree(*child, &copy, map);
    return copy;
}

SceneObject& Scene::instantiate(const SceneObject& original, SceneObject* parent) {
    CloneMap map;
    ++cloning_;
    SceneObject& copy = cloneTree(original, parent, map);
    --cloning_;
    // Handles are remapped in a second walk because a component may refer to an object that is
    // copied after it. Handles to targets outside the copied tree are not in the map and stay as
    // they are.
    std::vector<SceneObject*> pending{&copy};
    while (!pending.empty()) {
        SceneObject* object = pending.back();
        pending.pop_back();
        for (const auto& component : object->components_)
            component->remapRefs(map);
        pending.insert(pending.end(), object->children_.begin(), object->children_.end());
    }
    if (launched_ && copy.isActiveInTree())
        awakeTree(copy);
    return copy;
}

SceneObject* Scene::find(std::string_view name) const {
    // The stack is filled in reverse so that the first entry is popped first: with roots A and B,
    // A and everything below it is searched before B.
    std::vector<SceneObject*> pending(roots_.rbegin(), roots_.rend());
    while (!pending.empty()) {
        SceneObject* object = pending.back();
        pending.pop_back();
        // Leaves out the whole subtree, since its children are never pushed.
        if (!object->isActiveSelf())
            continue;
        if (object->name() == name)
            return object;
        pending.insert(pending.end(), object->children_.rbegin(), object->children_.rend());
    }
    return nullptr;
}

SceneObject* Scene::findNewest(std::string_view name) const {
    // Objects are stored in creation order, so walking backwards meets the newest first. Those
    // marked for destruction are passed over although they still exist until the end of the frame.
    for (auto it = objects_.rbegin(); it != objects_.rend(); ++it) {
        SceneObject& object = **it;
        if (object.name() == name && !object.isMarkedForDestruction() && object.isActiveInTree())
            return &object;
    }
    return nullptr;
}

void Scene::startPending() {
    // Only a new component or a newly shown object can make a component ready to start.
    if (!startMayBeDue_)
        return;
    // Cleared before the hooks run, so that a component added or an object shown by onStart sets
    // it again for the next call.
    startMayBeDue_ = false;
    // New components added by an onStart hook are started in this same pass.
    for (std::size_t i = 0; i < unstarted_.size(); ++i) {
        Component* component = unstarted_[i];
        // A component that is hidden or not yet awake keeps its place in the list until a later
        // pass.
        if (!component || !component->awoken_ || !component->isActiveInTree())
            continue;
        // The slot is emptied, not erased, so that the indices hold while hooks append; the empty
        // slots go after the loop.
        unstarted_[i] = nullptr;
        component->started_ = true;
        Routine routine = component->onStart();
        if (routine)
            component->startRoutine(std::move(routine));
    }
    std::erase(unstarted_, nullptr);
}

void Scene::updateAll() {
    // Components added by an onFrame wait for the next frame.
    const std::size_t count = updating_.size();
    bool foundWithoutOne = false;
    for (std::size_t i = 0; i < count; ++i) {
        Component* component = updating_[i];
        if (component->started_ && !component->hasNoUpdate_ && component->isActiveInTree()) {
            component->onFrame();
            // The branch is entered only while the flag is false, so a true value here was set
            // during this onFrame call. Erasing waits until after the loop, as it would shift the
            // indices.
            foundWithoutOne |= component->hasNoUpdate_;
        }
    }
    if (foundWithoutOne)
        std::erase_if(updating_, [](const Component* c) { return c->hasNoUpdate_; });
}

void Scene::pauseAll(bool paused) {
    const std::size_t count = components_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* component = components_[i];
        // Components that are awake but not yet started are told as well; those added by an
        // onPause hook are not.
        if (component && component->awoken_ && component->isActiveInTree())
            component->onPause(paused);
    }
}

// Children go first, so a parent's onDestroy finds the handles to its children empty, while
// handles to the parent itself still work. Components that never had onCreate get no onDestroy. No
// memory is freed here.
void Scene::destroyTree(SceneObject& object) {
    for (auto* child : object.children_)
        destroyTree(*child);
    for (const auto& component : object.components_)
        if (component->awoken_)
            component->onDestroy();
    std::erase_if(childWatchers_, [&object](const auto& entry) { return entry.first == &object; });
    object.life_.reset();
}

void Scene::destroyMarked() {
    // An onDestroy hook may mark further objects, which sets the flag again and brings another
    // round.
    while (pendingDestruction_) {
        pendingDestruction_ = false;
        std::vector<SceneObject*> doomed;
        for (auto& object : objects_)
            if (object->markedForDestruction_ && object->life_)
                doomed.push_back(object.get());
        // A marked object takes its whole subtree with it.
        for (SceneObject* object : doomed)
            if (object->life_)
                destroyTree(*object);
        // Only the marked objects are unlinked; the rest of each subtree disappears together with
        // its parent.
        for (SceneObject* object : doomed) {
            auto& siblings = object->parent_ ? object->parent_->children_ : roots_;
            if (std::erase(siblings, object) != 0)
                childMoved(object->parent_, *object, false);
        }
        // The component lists are cleaned before objects_, because the test reads each component's
        // object, which the last erase frees.
        std::erase_if(components_, [](Component* c) { return !c->sceneObject().life_; });
        std::erase_if(updating_, [](Component* c) { return !c->sceneObject().life_; });
        std::erase_if(unstarted_, [](Component* c) { return !c->sceneObject().life_; });
        std::erase_if(objects_, [](const auto& object) { return !object->life_; });
    }
}

}  // namespace engine
