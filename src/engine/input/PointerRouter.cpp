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

// The hover target: the nearest object that takes enter or exit.
SceneObject* hoverTargetOf(SceneObject* hit) {
    for (SceneObject* o = hit; o; o = o->parent())
        if (handles<PointerEnterHandler>(*o) || handles<PointerExitHandler>(*o))
            return o;
    return nullptr;
}

// Exit reaches every handler of the object, shown or not, switched off or not: whatever was
// entered hears that the mouse left.
void sendExit(SceneObject* object, const PointerGesture& data) {
    for (std::size_t i = 0; object && i < object->components().size(); ++i) {
        if (auto* handler = dynamic_cast<PointerExitHandler*>(object->components()[i].get())) {
            PointerGesture copy = data;
            handler->onPointerExit(copy);
        }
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
    if (mouseMoved_)
        updateHover();
}

void PointerRouter::key(const KeyEvent& event) {
    if (event.down) {
        // A held key's repeats are not new presses.
        if (held_.insert(event.key))
            down_.insert(event.key);
    } else if (held_.erase(event.key)) {
        up_.insert(event.key);
    }
}

void PointerRouter::pointer(const PointerEvent& event) {
    switch (event.phase) {
        case PointerPhase::Down:
            press(event.pointerId, event.position);
            break;
        case PointerPhase::Move:
            // A press's move goes out at once, ahead of any hover work.
            if (auto it = presses_.find(event.pointerId); it != presses_.end())
                move(it->second, event.position);
            if (event.pointerId == 0)
                mouseAt(event.position);
            break;
        case PointerPhase::Up:
            release(event.pointerId, event.position);
            break;
        case PointerPhase::Leave:
            mouseAt(std::nullopt);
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

void PointerRouter::mouseAt(std::optional<Vec2> position) {
    mouse_ = position;
    mouseMoved_ = true;
}

void PointerRouter::updateHover() {
    mouseMoved_ = false;
    SceneObject* target = mouse_ ? hoverTargetOf(hitTest(engine_.scene(), *mouse_)) : nullptr;
    if (target == hovered_.get())
        return;
    PointerGesture data;
    if (mouse_)
        data.position = ReferenceCanvas::clamp(*mouse_);
    sendExit(hovered_.get(), data);
    hovered_ = target;
    send<PointerEnterHandler>(hovered_, data, [](auto& h, auto& d) { h.onPointerEnter(d); });
}

bool PointerRouter::isPressing(const SceneObject& object) const {
    for (const auto& [id, press] : presses_)
        if (press.clickHandler.get() == &object)
            return true;
    return false;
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
