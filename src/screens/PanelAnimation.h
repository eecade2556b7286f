// The opening and closing of a panel on the dialog canvas, shared by the dialog and the panels.
#pragma once

#include <functional>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Vec.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Widgets.h"

namespace brisko {

// The panel's picture scales to `scale` while its opacity group fades to `alpha`, both from
// their current values, together, over `seconds` with the tweens' default easing. Both tweens
// are bound to the picture: once it is destroyed they are dropped without touching it.
class PanelAnimation {
  public:
    static engine::Sequence play(engine::SceneObject& image,
                                 engine::Ref<engine::OpacityGroup> group, engine::Vec3 scale,
                                 float alpha, float seconds, std::function<void()> onComplete);
    // Closes a panel copy: its picture (none: at once) shrinks to `scale` and fades out, then
    // `root`, the copy with everything under it, is destroyed.
    static void closeAndDestroy(engine::SceneObject& root, engine::Ref<engine::SceneObject> image,
                                engine::Ref<engine::OpacityGroup> group, engine::Vec3 scale,
                                float seconds);
};

}  // namespace brisko
