// The one scene: owns every object, runs their hooks in the engine's frame order.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/SceneObject.h"

namespace engine {

class Scene {
  public:
    Scene() = default;
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene();

    SceneObject& createObject(std::string name, SceneObject* parent = nullptr);
    // A copy of `original` (from any scene, e.g. a template) under `parent`, keeping its local
    // layout; handles inside the copied tree point into the copy. Creation hooks of the copy run
    // before this returns once the scene has launched.
    SceneObject& instantiate(const SceneObject& original, SceneObject* parent);

    // The first active object with that name, searching the roots in order, depth first.
    SceneObject* find(std::string_view name) const;
    // The active object with that name made last: of several copies, the one opened last.
    SceneObject* findNewest(std::string_view name) const;
    template <class T>
    T* findFirstOfType() const {
        for (auto* root : roots_)
            if (root->isActiveInTree())
                if (auto* t = root->findComponentBelow<T>())
                    return t;
        return nullptr;
    }
    const std::vector<SceneObject*>& roots() const { return roots_; }

    // Told of each child that comes under `parent` (made or copied there, or moved there) with
    // `arrived` true, and of each that leaves it (moved away, or destroyed at the end of its
    // frame, when only its address is left) with `arrived` false. One watcher an object; an
    // empty one ends the watch.
    using ChildWatcher = std::function<void(const SceneObject& child, bool arrived)>;
    void watchChildren(const SceneObject& parent, ChildWatcher watcher);

    bool launched() const { return launched_; }

    // Frame phases, called by the engine.
    void launch();
    void startPending();
    void updateAll();
    void pauseAll(bool paused);
    void destroyMarked();

  private:
    friend class SceneObject;
    void attached(Component& component);
    void activated(SceneObject& object);
    void reparented(SceneObject& object, SceneObject* oldParent);
    void awakeTree(SceneObject& object);
    void awake(Component& component);
    void destroyTree(SceneObject& object);
    SceneObject& cloneTree(const SceneObject& original, SceneObject* parent, CloneMap& map);
    void childMoved(const SceneObject* parent, const SceneObject& child, bool arrived) const;

    std::vector<std::unique_ptr<SceneObject>> objects_;
    std::vector<SceneObject*> roots_;
    std::vector<Component*> components_;  // creation order
    // The components whose onFrame may do something, in creation order: those found to have
    // none leave after their first call, so that a frame passes over them no more.
    std::vector<Component*> updating_;
    std::vector<Component*> unstarted_;
    bool launched_ = false;
    bool pendingDestruction_ = false;
    int cloning_ = 0;
    bool startMayBeDue_ = false;  // creation hooks wait until a copy is complete
    // Few objects are watched (the game watches one), so a list is searched.
    std::vector<std::pair<const SceneObject*, ChildWatcher>> childWatchers_;
};

}  // namespace engine
