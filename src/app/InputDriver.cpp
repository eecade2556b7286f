// Gestures as backend events.
#include "app/InputDriver.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Widgets.h"
#include "engine/ui/WorldRect.h"
#include "table/Angle.h"

namespace brisko {

// Builds each gesture from single pointer, key and wheel events and hands them to `send_` in the
// order a real device would produce them. Places come from the objects' world rectangles at the
// moment of the call, and no gesture waits for a frame.
engine::Vec2 InputDriver::centreOf(const engine::SceneObject& object) {
    return engine::worldRect(object).center;
}

void InputDriver::drag(engine::Vec2 from, engine::Vec2 to) {
    press(from);
    send_(engine::PointerEvent{engine::PointerPhase::Move, to});
    release(to);
}

void InputDriver::swipe(const engine::SceneObject& object, float degrees) {
    // The sine and cosine need radians. A swipe at 0 degrees from (10, 20) ends at (310, 20).
    const float radians = degrees / Angle::RADIAN;
    const engine::Vec2 from = centreOf(object);
    drag(from,
         {from.x + SwipeLength * std::cos(radians), from.y + SwipeLength * std::sin(radians)});
}

void InputDriver::swipeTowards(const engine::SceneObject& from, const engine::SceneObject& to) {
    swipe(from, Angle::CalculateAngle(centreOf(from), centreOf(to)));
}

void InputDriver::tap(const engine::SceneObject& object) {
    press(centreOf(object));
    release(centreOf(object));
}

void InputDriver::press(engine::Vec2 at) {
    send_(engine::PointerEvent{engine::PointerPhase::Down, at});
}

void InputDriver::release(engine::Vec2 at) {
    send_(engine::PointerEvent{engine::PointerPhase::Up, at});
}

void InputDriver::key(engine::Key key, bool down) {
    send_(engine::KeyEvent{key, down});
}

void InputDriver::slide(const engine::Slider& slider, float value, float dragThreshold) {
    const engine::WorldRect rect = engine::worldRect(slider.sceneObject());
    const float span = slider.maxValue - slider.minValue;
    auto placeOf = [&](float v) {
        // A slider without a range maps to its left end instead of dividing by zero. On a range of
        // 0 to 10, a value of 12 is clamped to t = 1, half the width right of the centre.
        const float t = span == 0.0f ? 0.0f : std::clamp((v - slider.minValue) / span, 0.0f, 1.0f);
        return engine::Vec2{rect.center.x + (t - 0.5f) * std::fabs(rect.size.x), rect.center.y};
    };
    const engine::Vec2 from = placeOf(slider.value());
    const engine::Vec2 to = placeOf(value);
    // Exactly the threshold still counts as too short.
    if (std::fabs(to.x - from.x) <= dragThreshold) {
        press(to);
        release(to);
        return;
    }
    drag(from, to);
}

void InputDriver::wheel(engine::Vec2 at, float steps) {
    send_(engine::WheelEvent{at, steps});
}

}  // namespace brisko
