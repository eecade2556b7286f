// One sequence of a scale and a fade that start and end together.
#include "screens/PanelAnimation.h"

#include <utility>

namespace brisko {

engine::Sequence PanelAnimation::play(engine::SceneObject& image,
                                      engine::Ref<engine::OpacityGroup> group, engine::Vec3 scale,
                                      float alpha, float seconds,
                                      std::function<void()> onComplete) {
    // A panel with no opacity group still animates: the getter then reads 0 and the setter does
    // nothing, so only the scale is seen.
    const engine::Tween fade = engine::Tweens::to([group] { return group ? group->alpha : 0.0f; },
                                                  [group](float value) {
                                                      if (group)
                                                          group->alpha = value;
                                                  },
                                                  alpha, seconds)
                                   .setTarget(image);
    // join runs the fade beside the scale instead of after it. Both last `seconds`, so onComplete
    // runs once, when the two are done.
    return engine::Tweens::sequence()
        .append(engine::Tweens::scale(image, scale, seconds))
        .join(fade)
        .onComplete(std::move(onComplete))
        .play();
}

void PanelAnimation::closeAndDestroy(engine::SceneObject& root,
                                     engine::Ref<engine::SceneObject> image,
                                     engine::Ref<engine::OpacityGroup> group, engine::Vec3 scale,
                                     float seconds) {
    // The callback runs up to `seconds` later, when the panel may already have been destroyed some
    // other way. It therefore holds a Ref it can test, not the plain reference.
    engine::Ref<engine::SceneObject> copy = &root;
    if (!image) {
        root.destroy();
        return;
    }
    play(*image, std::move(group), scale, 0.0f, seconds, [copy] {
        if (copy)
            copy->destroy();
    });
}

}  // namespace brisko
