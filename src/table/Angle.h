// Directions of swipes and of piles, in degrees.
#pragma once

#include <bit>
#include <cstdint>

#include "engine/core/Vec.h"

namespace brisko {

class Angle {
  public:
    // Degrees per radian in single precision: 57.295776, the float nearest to 180/pi.
    static inline const float RADIAN = std::bit_cast<float>(std::uint32_t{0x42652EE0});

    // The direction of the step from `from` to `to`: 0 right, 90 up, +-180 left; 0 for no step.
    static float CalculateAngle(engine::Vec2 from, engine::Vec2 to);
};

}  // namespace brisko
