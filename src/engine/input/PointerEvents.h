// Pointer event data and the handler interfaces components implement to receive pointer events.
#pragma once

#include "engine/core/Vec.h"

namespace engine {

// Positions are in the reference canvas, clamped to its edges.
struct PointerGesture {
    Vec2 position;       // where the pointer is now
    Vec2 pressPosition;  // where it went down
    Vec2 delta;          // the last move
    int pointerId = 0;
    bool dragging = false;  // from the begin-drag event on
};

// A component implements these next to Component; the event system finds them on the object
// under the pointer or its nearest ancestor that has one.
class PointerDownHandler {
  public:
    virtual ~PointerDownHandler() = default;
    virtual void onPointerDown(PointerGesture& gesture) = 0;
};

// Goes to the object that received the pointer-down, wherever the pointer is released.
class PointerUpHandler {
  public:
    virtual ~PointerUpHandler() = default;
    virtual void onPointerUp(PointerGesture& gesture) = 0;
};

class ClickHandler {
  public:
    virtual ~ClickHandler() = default;
    virtual void onPointerClick(PointerGesture& gesture) = 0;
};

// Hovering, from the mouse only: enter when it comes over the object (or a child of it that
// takes no enter or exit itself), exit when it leaves. Exit comes also to an object hidden or
// switched off meanwhile, so that nothing stays hovered.
class PointerEnterHandler {
  public:
    virtual ~PointerEnterHandler() = default;
    virtual void onPointerEnter(PointerGesture& gesture) = 0;
};

class PointerExitHandler {
  public:
    virtual ~PointerExitHandler() = default;
    virtual void onPointerExit(PointerGesture& gesture) = 0;
};

class DragBeginHandler {
  public:
    virtual ~DragBeginHandler() = default;
    virtual void onDragBegin(PointerGesture& gesture) = 0;
};

class DragHandler {
  public:
    virtual ~DragHandler() = default;
    virtual void onDrag(PointerGesture& gesture) = 0;
};

class DragEndHandler {
  public:
    virtual ~DragEndHandler() = default;
    virtual void onDragEnd(PointerGesture& gesture) = 0;
};

// The mouse wheel over the object: `steps` notches, positive away from the player.
class WheelHandler {
  public:
    virtual ~WheelHandler() = default;
    virtual void onWheel(float steps) = 0;
};

}  // namespace engine
