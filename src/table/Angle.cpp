// Directions in single precision.
#include "table/Angle.h"

#include <cmath>

namespace brisko {

float Angle::CalculateAngle(engine::Vec2 from, engine::Vec2 to) {
    return std::atan2(to.y - from.y, to.x - from.x) * RADIAN;
}

}  // namespace brisko
