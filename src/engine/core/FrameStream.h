// A per-frame event stream with a filter and a throttle, bound to a scene object's life.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

class SceneObject;

class FrameStream {
  public:
    // Yields one event every frame, in the per-frame hooks phase.
    static FrameStream everyFrame() { return {}; }

    // Lets an event pass only while `predicate` holds.
    FrameStream where(std::function<bool()> predicate) &&;
    // Lets an event pass only when none passed in the `seconds` (real time) before it.
    FrameStream throttleFirst(double seconds) &&;
    // Calls `onNext` for every event that passes, until `owner` is destroyed.
    void subscribe(SceneObject& owner, std::function<void()> onNext) &&;

  private:
    struct Stage {
        std::function<bool()> predicate;  // a filter, or empty for a throttle
        double throttleSeconds = 0.0;
    };
    std::vector<Stage> stages_;
};

// The subscription: a component on the owner, so it ends with the owner's life.
class FrameStreamSubscription : public Component {
  public:
    struct Stage {
        std::function<bool()> predicate;
        double throttleSeconds = 0.0;
        double lastPassed = -1.0;
        bool passedOnce = false;
    };
    FrameStreamSubscription(std::vector<Stage> stages, std::function<void()> onNext)
        : stages_(std::move(stages)), onNext_(std::move(onNext)) {}
    void onFrame() override;

  private:
    std::vector<Stage> stages_;
    std::function<void()> onNext_;
};

}  // namespace engine
