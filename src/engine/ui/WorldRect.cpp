// Composing UI transforms down the tree and testing points against turned rects.
#include "engine/ui/WorldRect.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {
namespace {

// Composes position, turn and scale from the root down to an object, and derives its drawn
// rectangle from the result. worldTransform() climbs to the root and applies then() on the way
// back; worldRect() adds the object's own size and pivot through rectOf(). Hit tests go the other
// way, turning the canvas point back into the upright frame instead of turning the rectangle.
constexpr float kRadiansPerDegree = std::numbers::pi_v<float> / 180.0f;

// Most of a UI tree stands upright: a zero turn spares the sine and cosine.
Vec2 turned(Vec2 v, float degrees) {
    if (degrees == 0.0f)
        return v;
    const float c = std::cos(degrees * kRadiansPerDegree);
    const float s = std::sin(degrees * kRadiansPerDegree);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

float cosine(float degrees) {
    return degrees == 0.0f ? 1.0f : std::cos(degrees * kRadiansPerDegree);
}

}  // namespace

// Edges count as inside: x from -540 to 540, y from -960 to 960.
bool ReferenceCanvas::contains(Vec2 point) {
    return std::abs(point.x) <= kWidth / 2 && std::abs(point.y) <= kHeight / 2;
}

Vec2 ReferenceCanvas::clamp(Vec2 point) {
    return {std::clamp(point.x, -kWidth / 2, kWidth / 2),
            std::clamp(point.y, -kHeight / 2, kHeight / 2)};
}

bool WorldRect::contains(Vec2 point) const {
    const Vec2 d = turned(point - center, -rotation);
    // Sizes are negative along a mirrored axis, hence the absolute values.
    return std::abs(d.x) <= std::abs(size.x) / 2 && std::abs(d.y) <= std::abs(size.y) / 2;
}

WorldTransform WorldTransform::then(const Transform& local) const {
    // The parent's scale applies before its turn: offset (10, 0) under scale 2 and a turn of 90
    // degrees lands at (0, 20).
    const Vec2 offset{local.localPosition.x * scale.x, local.localPosition.y * scale.y};
    // Beyond 90 degrees the cosine is negative, so the child comes out mirrored.
    const Vec2 foreshortened{local.localScale.x * cosine(local.localRotation.y),
                             local.localScale.y * cosine(local.localRotation.x)};
    return {position + turned(offset, rotation),
            rotation + local.localRotation.z,
            {scale.x * foreshortened.x, scale.y * foreshortened.y}};
}

WorldRect WorldTransform::rectOf(const Transform& own) const {
    // From pivot to centre: pivot 0, width 100 and scale 2 put the centre 100 units along the
    // turned x axis.
    const Vec2 centre{(0.5f - own.pivot.x) * own.size.x * scale.x,
                      (0.5f - own.pivot.y) * own.size.y * scale.y};
    return {position + turned(centre, rotation),
            {own.size.x * scale.x, own.size.y * scale.y},
            rotation};
}

Vec2 WorldTransform::toLocal(Vec2 point) const {
    // Undoes then() in reverse order: shift, turn back, and only then divide by the scale.
    const Vec2 d = turned(point - position, -rotation);
    return {d.x / scale.x, d.y / scale.y};
}

WorldTransform worldTransform(const SceneObject& object) {
    // A root object starts from the identity placement. The whole chain is recomputed on each
    // call.
    const WorldTransform parent =
        object.parent() ? worldTransform(*object.parent()) : WorldTransform{};
    return parent.then(object.transform);
}

WorldRect worldRect(const SceneObject& object) {
    return worldTransform(object).rectOf(object.transform);
}

Vec2 worldPosition(const SceneObject& object) {
    return worldTransform(object).position;
}

}  // namespace engine
