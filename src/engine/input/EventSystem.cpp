// Pointer presses, drags, clicks and key states, worked out from the backend's raw events.
#include "engine/input/EventSystem.h"

#include <cmath>
#include <variant>

#include "engine/core/GameObject.h"
#include "engine/ui/UITree.h"
#include "engine/ui/Widgets.h"

namespace engine {
namespace {

// A control that is switched off takes no events, so they go on to its ancestors.
bool accepts(const Component& component) {
    const auto* control = dynamic_cast<const Selectable*>(&component);
    return !control || control->isInteractable();
}

template <class Handler>
bool handles(const GameObject& object) {
    for (const auto& component : object.components())
        if (dynamic_cast<const Handler*>(component.get()) && accepts(*component))
            return true;
    return false;
}

template <class Handler>
GameObject* handlerOf(GameObject* hit) {
    for (GameObject* o = hit; o; o = o->parent())
        if (handles<Handler>(*o))
            return o;
    return nullptr;
}

// One object takes a whole drag: the nearest that takes any part of one.
GameObject* dragTargetOf(GameObject* hit) {
    for (GameObject* o = hit; o; o = o->parent())
        if (handles<IBeginDragHandler>(*o) || handles<IDragHandler>(*o) ||
            handles<IEndDragHandler>(*o))
            return o;
    return nullptr;
}

// Every accepting component of the target that implements Handler, while the target is shown.
template <class Handler, class Call>
void send(const Ref<GameObject>& target, const PointerEventData& data, Call call) {
    GameObject* object = target.get();
    // Index loop: a handler may add components.
    for (std::size_t i = 0; object && i < object->components().size(); ++i) {
        if (!object->activeInHierarchy())
            return;
        Component* component = object->components()[i].get();
        auto* handler = dynamic_cast<Handler*>(component);
        if (!handler || !accepts(*component))
            continue;
        PointerEventData copy = data;
        call(*handler, copy);
    }
}

float distance(Vec2 a, Vec2 b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

}  // namespace

EventSystem::EventSystem(Engine& engine) : engine_(engine) {
    engine.setInputHandler([this](const PlatformEvent& event) { queue_.push_back(event); });
    engine.onPhase(FramePhase::Input, [this] { process(); });
}

void EventSystem::process() {
    down_.clear();
    up_.clear();
    for (const PlatformEvent& event : queue_) {
        if (const auto* k = std::get_if<KeyEvent>(&event))
            key(*k);
        if (const auto* p = std::get_if<PointerEvent>(&event))
            pointer(*p);
    }
    queue_.clear();
}

void EventSystem::key(const KeyEvent& event) {
    if (event.down) {
        // A held key's repeats are not new presses.
        if (held_.insert(event.key).second)
            down_.insert(event.key);
    } else if (held_.erase(event.key) > 0) {
        up_.insert(event.key);
    }
}

void EventSystem::pointer(const PointerEvent& event) {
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

void EventSystem::press(int pointerId, Vec2 position) {
    // A press whose release never came ends, without a click, before the new one starts.
    if (auto it = presses_.find(pointerId); it != presses_.end()) {
        const Press lost = std::move(it->second);
        presses_.erase(it);
        finish(lost, nullptr);
    }
    GameObject* hit = hitTest(engine_.scene(), position);
    Press& p = presses_[pointerId];
    p.data.pointerId = pointerId;
    p.data.position = p.data.pressPosition = ReferenceCanvas::clamp(position);
    p.downHandler = handlerOf<IPointerDownHandler>(hit);
    p.clickHandler = handlerOf<IPointerClickHandler>(hit);
    p.dragTarget = dragTargetOf(hit);
    send<IPointerDownHandler>(p.downHandler, p.data,
                              [](auto& h, auto& data) { h.OnPointerDown(data); });
}

void EventSystem::move(Press& p, Vec2 position) {
    const Vec2 clamped = ReferenceCanvas::clamp(position);
    if (clamped == p.data.position)
        return;
    p.data.delta = clamped - p.data.position;
    p.data.position = clamped;
    if (!p.data.dragging && p.dragTarget &&
        distance(clamped, p.data.pressPosition) > dragThreshold) {
        p.data.dragging = true;
        send<IBeginDragHandler>(p.dragTarget, p.data,
                                [](auto& h, auto& data) { h.OnBeginDrag(data); });
    }
    if (p.data.dragging)
        send<IDragHandler>(p.dragTarget, p.data, [](auto& h, auto& data) { h.OnDrag(data); });
}

void EventSystem::release(int pointerId, Vec2 position) {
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
void EventSystem::finish(const Press& p, GameObject* hit) {
    send<IPointerUpHandler>(p.downHandler, p.data,
                            [](auto& h, auto& data) { h.OnPointerUp(data); });
    if (!p.data.dragging && p.clickHandler &&
        handlerOf<IPointerClickHandler>(hit) == p.clickHandler.get())
        send<IPointerClickHandler>(p.clickHandler, p.data,
                                   [](auto& h, auto& data) { h.OnPointerClick(data); });
    if (p.data.dragging)
        send<IEndDragHandler>(p.dragTarget, p.data, [](auto& h, auto& data) { h.OnEndDrag(data); });
}

}  // namespace engine
