// The per-frame stream's operators.
#include "engine/core/FrameStream.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace engine {

FrameStream FrameStream::where(std::function<bool()> predicate) && {
    stages_.push_back({std::move(predicate), 0.0});
    return std::move(*this);
}

FrameStream FrameStream::throttleFirst(double seconds) && {
    stages_.push_back({nullptr, seconds});
    return std::move(*this);
}

void FrameStream::subscribe(GameObject& owner, std::function<void()> onNext) && {
    std::vector<FrameStreamSubscription::Stage> stages;
    for (auto& stage : stages_)
        stages.push_back({std::move(stage.predicate), stage.throttleSeconds});
    owner.AddComponent<FrameStreamSubscription>(std::move(stages), std::move(onNext));
}

void FrameStreamSubscription::Update() {
    const double now = Time::realtimeSinceStartup();
    for (auto& stage : stages_) {
        if (stage.predicate) {
            if (!stage.predicate())
                return;
            continue;
        }
        if (stage.passedOnce && now - stage.lastPassed + Time::kTolerance < stage.throttleSeconds)
            return;
        stage.passedOnce = true;
        stage.lastPassed = now;
    }
    onNext_();
}

}  // namespace engine
