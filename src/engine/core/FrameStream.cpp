// The per-frame stream's operators.
#include "engine/core/FrameStream.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

namespace engine {

// Collects filter and throttle stages by value, then moves them into a component on the owner,
// whose onFrame runs them in the order added and calls onNext_ if none stops the event.
FrameStream FrameStream::where(std::function<bool()> predicate) && {
    stages_.push_back({std::move(predicate), 0.0});
    return std::move(*this);
}

FrameStream FrameStream::throttleFirst(double seconds) && {
    stages_.push_back({nullptr, seconds});
    return std::move(*this);
}

void FrameStream::subscribe(SceneObject& owner, std::function<void()> onNext) && {
    std::vector<FrameStreamSubscription::Stage> stages;
    for (auto& stage : stages_)
        stages.push_back({std::move(stage.predicate), stage.throttleSeconds});
    owner.addComponent<FrameStreamSubscription>(std::move(stages), std::move(onNext));
}

void FrameStreamSubscription::onFrame() {
    const double now = Time::realTime();
    for (auto& stage : stages_) {
        if (stage.predicate) {
            if (!stage.predicate())
                return;
            continue;
        }
        // With throttleSeconds 0.5 and a pass at 10.0, an event at 10.3 stops here and one at 10.5
        // passes.
        if (stage.passedOnce && now - stage.lastPassed + Time::kTolerance < stage.throttleSeconds)
            return;
        // Recorded before later stages run, so a pass counts even when a later filter drops the
        // event.
        stage.passedOnce = true;
        stage.lastPassed = now;
    }
    onNext_();
}

}  // namespace engine
