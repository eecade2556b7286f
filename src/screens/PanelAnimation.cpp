// One sequence of a scale and a fade that start and end together.
#include "screens/PanelAnimation.h"

#include <utility>

namespace brisko {

engine::Sequence PanelAnimation::play(engine::SceneObject& image,
                                      engine::Ref<engine::OpacityGroup> group, engine::Vec3 scale,
                                      float alpha, float seconds,
                                      std::function<void()> onComplete) {
    const engine::Tween fade = engine::Tweens::to([group] { return group ? group->alpha : 0.0f; },
                                                  [group](float value) {
                                                      if (group)
                                                          group->alpha = value;
                                                  },
                                                  alpha, seconds)
                                   .setTarget(image);
    return engine::Tweens::sequence()
        .append(engine::Tweens::scale(image, scale, seconds))
        .join(fade)
        .onComplete(std::move(onComplete))
        .play();
}

}  // namespace brisko
