// Pointer presses, drags, clicks and key states, worked out from the backend's raw events.
#include "engine/input/PointerRouter.h"

#include <cmath>
#include <variant>

#include "engine/core/SceneObject.h"
#include "engine/ui/UITree.h"
#include "engine/ui/Widgets.h"

namespace engine {
namespace {

// A control that is switched off takes no events, so they go on to its ancestors.
bool accepts(const Component& component) {
    const auto* control = dynamic_cast<const Control*>(&component);
    return !control || control->isInputEnabled();
}

template <class Handler>
bool handles(const SceneObject& object) {
    for (const auto& component : object.components())
        if (dynamic_cast<const Handler*>(component.get()) && accepts(*component))
            return true;
    return false;
}

template <class Handler>
SceneObject* handlerOf(SceneObject* hit) {
    for (SceneObject* o = hit; o; o = o->parent())
        if (handles<Handler>(*o))
            return o;
    return nullptr;
}

// One object takes a whole drag: the nearest that takes any part of one.
SceneObject* dragTargetOf(SceneObject* hit) {
    for (SceneObject* o = hit; o; o = o->parent())
        if (handles<DragBeginHandler>(*o) || handles<DragHandler>(*o) ||
            handles<DragEndHandler>(*o))
            return o;
    return nullptr;
}

// Every accepting component of the target that implements Handler, while the target is shown.
template <class Handler, class Call>
void send(const Ref<SceneObject>& target, const PointerGesture& data, Call call) {
    SceneObject* object = target.get();
    // Index loop: a handler may add components.
    for (std::size_t i = 0; object && i < object->components().size(); ++i) {
        if (!object->isActiveInTree())
            return;
        Component* component = object->components()[i].get();
        auto* handler = dynamic_cast<Handler*>(component);
        if (!handler || !accepts(*component))
            continue;
        PointerGesture copy = data;
        call(*handler, copy);
    }
}

float distance(Vec2 a, Vec2 b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

}  // namespace

PointerRouter::PointerRouter(Engine& engine) : engine_(engine) {
    engine.setInputHandler([this](const PlatformEvent& event) { queue_.push_back(event); });
    engine.onPhase(FramePhase::Input, [this] { process(); });
}

void PointerRouter::process() {
    down_.clear();
    up_.clear();
    for (const PlatformEvent& event : queue_) {
        if (const auto* k = std::get_if<KeyEvent>(&event))
            key(*k);
        if (const auto* p = std::get_if<PointerEvent>(&event))
            pointer(*p);
        if (const auto* w = std::get_if<WheelEvent>(&event))
            wheel(*w);
    }
    queue_.clear();
}

void PointerRouter::key(const KeyEvent& event) {
    if (event.down) {
        // A held key's repeats are not new presses.
        if (held_.insert(event.key).second)
            down_.insert(event.key);
    } else if (held_.erase(event.key) > 0) {
        up_.insert(event.key);
    }
}

void PointerRouter::pointer(const PointerEvent& event) {
    switch (event.phase) {
        case PointerPhase::Down:
            press(event.pointerId, event.position);
            break;
        case PointerPhase::Move:
            if (auto it = presses_.find(event.pointerId); it != presses_.end())
                move(it->second, event.position);
            break;
        case PointerPhase::Up:
            release(event.pointerId, event.position);
            break;
    }
}

// The wheel goes where the pointer is, to the nearest object that scrolls.
void PointerRouter::wheel(const WheelEvent& event) {
    const Ref<SceneObject> target =
        handlerOf<WheelHandler>(hitTest(engine_.scene(), event.position));
    send<WheelHandler>(target, PointerGesture{},
                       [&event](auto& h, auto&) { h.onWheel(event.steps); });
}

void PointerRouter::press(int pointerId, Vec2 position) {
    // A press whose release never came ends, without a click, before the new one starts.
    if (auto it = presses_.find(pointerId); it != presses_.end()) {
        const Press lost = std::move(it->second);
        presses_.erase(it);
        finish(lost, nullptr);
    }
    SceneObject* hit = hitTest(engine_.scene(), position);
    Press& p = presses_[pointerId];
    p.data.pointerId = pointerId;
    p.data.position = p.data.pressPosition = ReferenceCanvas::clamp(position);
    p.downHandler = handlerOf<PointerDownHandler>(hit);
    p.clickHandler = handlerOf<ClickHandler>(hit);
    p.dragTarget = dragTargetOf(hit);
    send<PointerDownHandler>(p.downHandler, p.data,
                             [](auto& h, auto& data) { h.onPointerDown(data); });
}

void PointerRouter::move(Press& p, Vec2 position) {
    const Vec2 clamped = ReferenceCanvas::clamp(position);
    if (clamped == p.data.position)
        return;
    p.data.delta = clamped - p.data.position;
    p.data.position = clamped;
    if (!p.data.dragging && p.dragTarget &&
        distance(clamped, p.data.pressPosition) > dragThreshold) {
        p.data.dragging = true;
        send<DragBeginHandler>(p.dragTarget, p.data,
                               [](auto& h, auto& data) { h.onDragBegin(data); });
    }
    if (p.data.dragging)
        send<DragHandler>(p.dragTarget, p.data, [](auto& h, auto& data) { h.onDrag(data); });
}

void PointerRouter::release(int pointerId, Vec2 position) {
    auto it = presses_.find(pointerId);
    if (it == presses_.end())
        return;
    // A release away from the last move (a swipe sent as down and up) moves there first.
    move(it->second, position);
    const Press p = std::move(it->second);
    presses_.erase(it);
    finish(p, hitTest(engine_.scene(), position));
}

// `hit` is what the pointer came up over; the click needs the press's click handler there.
void PointerRouter::finish(const Press& p, SceneObject* hit) {
    send<PointerUpHandler>(p.downHandler, p.data, [](auto& h, auto& data) { h.onPointerUp(data); });
    if (!p.data.dragging && p.clickHandler && handlerOf<ClickHandler>(hit) == p.clickHandler.get())
        send<ClickHandler>(p.clickHandler, p.data,
                           [](auto& h, auto& data) { h.onPointerClick(data); });
    if (p.data.dragging)
        send<DragEndHandler>(p.dragTarget, p.data, [](auto& h, auto& data) { h.onDragEnd(data); });
}

}  // namespace engine
