// The event system module: turns the backend's pointer and key events into handler calls and key
// states, once a frame in FramePhase::Input.
#pragma once

#include <map>
#include <optional>
#include <vector>

#include "engine/backend/InputEvents.h"
#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "engine/input/KeySet.h"
#include "engine/input/PointerEvents.h"

namespace engine {

// Each pointer id (the mouse, each finger) is followed on its own, so two fingers can drag two
// things. Positions outside the canvas (the window's letterbox bars) hit nothing; the positions
// handed to handlers are clamped to the canvas edges.
class PointerRouter {
  public:
    explicit PointerRouter(Engine& engine);
    PointerRouter(const PointerRouter&) = delete;
    PointerRouter& operator=(const PointerRouter&) = delete;

    // How far, in canvas units, a pointer must move from where it went down to start a drag.
    float dragThreshold = 20.0f;

    // Key states of the frame in progress. A key that went down and up within one frame reads
    // as held in that frame.
    bool isKeyHeld(Key key) const { return held_.contains(key) || down_.contains(key); }
    bool wasKeyPressed(Key key) const { return down_.contains(key); }
    bool wasKeyReleased(Key key) const { return up_.contains(key); }

    // The object the mouse hovers: the nearest one, from the object under it up, that takes
    // enter or exit events and is not switched off; nullptr over nothing or outside the window.
    // Worked out once a frame in which the mouse moved, so a frame of many moves costs one hit
    // test; an object that moves under a mouse standing still is entered at its next move.
    SceneObject* hovered() const { return hovered_.get(); }
    // Whether a press held now went down on `object`'s click handler (a button held down).
    bool isPressing(const SceneObject& object) const;

  private:
    struct Press {
        PointerGesture data;
        Ref<SceneObject> downHandler;
        Ref<SceneObject> clickHandler;
        Ref<SceneObject> dragTarget;
    };

    void process();
    void key(const KeyEvent& event);
    void pointer(const PointerEvent& event);
    void wheel(const WheelEvent& event);
    void press(int pointerId, Vec2 position);
    void move(Press& press, Vec2 position);
    void release(int pointerId, Vec2 position);
    void finish(const Press& press, SceneObject* hit);
    void mouseAt(std::optional<Vec2> position);
    void updateHover();

    Engine& engine_;
    std::vector<PlatformEvent> queue_;
    std::map<int, Press> presses_;
    std::optional<Vec2> mouse_;  // where the mouse is; nullopt outside the window
    bool mouseMoved_ = false;    // in the frame being worked off
    Ref<SceneObject> hovered_;
    KeySet held_;
    KeySet down_;
    KeySet up_;
};

}  // namespace engine
