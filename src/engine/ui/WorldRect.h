// Where UI objects land in the reference canvas: composed transforms, world rects, canvas bounds.
#pragma once

#include "engine/core/SceneObject.h"
#include "engine/core/Vec.h"

namespace engine {

// The reference canvas: 1080 x 1920 units, portrait, origin at the centre, y up.
struct ReferenceCanvas {
    static constexpr float kWidth = 1080.0f;
    static constexpr float kHeight = 1920.0f;

    static bool contains(Vec2 point);
    static Vec2 clamp(Vec2 point);
};

// An object's rectangle as drawn: centre, size (negative along a mirrored axis) and turn in
// degrees counter-clockwise about the centre.
struct WorldRect {
    Vec2 center;
    Vec2 size;
    float rotation = 0.0f;

    // Edges count as inside; a mirrored rect contains the same points as the unmirrored one.
    bool contains(Vec2 point) const;
};

// An object's pivot placement in the canvas. Rotations add up and scales multiply, so a quad
// can always show the result; with a non-uniform parent scale a turned child is not sheared.
struct WorldTransform {
    Vec2 position;
    float rotation = 0.0f;  // degrees, counter-clockwise
    Vec2 scale{1.0f, 1.0f};

    // The placement of a child whose local transform is `local`. Turns about x and y
    // foreshorten the child (height by cos x, width by cos y), as a flat card turning about its
    // own axis looks from the front.
    WorldTransform then(const Transform& local) const;
    // The rect of an object placed here whose own transform is `own` (for its size and pivot).
    WorldRect rectOf(const Transform& own) const;
    // A canvas point in the placed object's own frame (its pivot at the origin, before its
    // turn and scale); the scale must have no zero component.
    Vec2 toLocal(Vec2 point) const;
};

WorldTransform worldTransform(const SceneObject& object);
WorldRect worldRect(const SceneObject& object);
// Where the object's pivot lies in the canvas.
Vec2 worldPosition(const SceneObject& object);

}  // namespace engine
