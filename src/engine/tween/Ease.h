// Easing curves: how a tween's progress in time maps to progress in value.
#pragma once

namespace engine {

enum class Ease {
    Linear,
    InQuad,
    OutQuad,  // the default of every tween
    InOutQuad,
    OutCubic,
    OutBack,  // overshoots a little before it settles
};

// The eased progress at `t`; exactly 0 at or below 0 and exactly 1 at or above 1, so that a tween
// starts and ends exactly on its values whatever the curve.
float eased(Ease ease, float t);

}  // namespace engine
