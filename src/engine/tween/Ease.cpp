// The easing curves.
#include "engine/tween/Ease.h"

namespace engine {

float eased(Ease ease, float t) {
    if (t <= 0.0f)
        return 0.0f;
    if (t >= 1.0f)
        return 1.0f;
    // The time left: an Out curve is its In shape turned round, so at t = 0.5 OutQuad gives 1 -
    // 0.25 = 0.75.
    const float u = 1.0f - t;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return 1.0f - u * u;
        case Ease::InOutQuad:
            return t < 0.5f ? 2.0f * t * t : 1.0f - 2.0f * u * u;
        case Ease::OutCubic:
            return 1.0f - u * u * u;
        case Ease::OutBack: {
            constexpr float kOvershoot = 1.70158f;
            // Passes 1 once u drops below about 0.63: t = 0.5 gives about 1.088.
            return 1.0f - u * u * ((kOvershoot + 1.0f) * u - kOvershoot);
        }
    }
    return t;
}

}  // namespace engine
