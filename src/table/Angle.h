// Directions of swipes and of piles, in degrees.
#pragma once

#include "engine/core/Vec.h"

namespace brisko {

class Angle {
  public:
    // Degrees per radian in single precision: 57.295776, the float nearest to 180/pi (its bits
    // are 0x42652EE0), written in hexadecimal so that no rounding of a decimal stands between.
    static constexpr float RADIAN = 0x1.CA5DCp+5f;

    // The direction of the step from `from` to `to`: 0 right, 90 up, +-180 left; 0 for no step.
    static float CalculateAngle(engine::Vec2 from, engine::Vec2 to);
};

}  // namespace brisko
