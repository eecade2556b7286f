// Turns gestures on the table (swipes, touches, clicks, the back key) into backend events, so
// that scripted and automatic play take exactly the path of a real pointer.
#pragma once

#include <functional>
#include <string>

#include "engine/backend/InputEvents.h"
#include "engine/core/Vec.h"

namespace engine {
class SceneObject;
class Slider;
}  // namespace engine

namespace brisko {

class InputDriver {
  public:
    static constexpr float SwipeLength = 300.0f;

    // `send` delivers an event with the next frame's events (Engine::injectEvent).
    explicit InputDriver(std::function<void(engine::PlatformEvent)> send)
        : send_(std::move(send)) {}

    // A drag from the object's centre, SwipeLength units in direction `degrees`, pressed and
    // released within the next frame.
    void swipe(const engine::SceneObject& object, float degrees);
    void swipeTowards(const engine::SceneObject& from, const engine::SceneObject& to);
    void drag(engine::Vec2 from, engine::Vec2 to);
    // A press and release on the object's centre.
    void tap(const engine::SceneObject& object);
    void press(engine::Vec2 at);
    void release(engine::Vec2 at);
    void key(engine::Key key, bool down);
    // A drag along the slider from where its value lies to where `value` does (clamped to its
    // ends), within the next frame; a move too short to drag is a press at the new place.
    void slide(const engine::Slider& slider, float value, float dragThreshold);
    // The mouse wheel turned `steps` notches over `at`.
    void wheel(engine::Vec2 at, float steps);

    static engine::Vec2 centreOf(const engine::SceneObject& object);

  private:
    std::function<void(engine::PlatformEvent)> send_;
};

}  // namespace brisko
