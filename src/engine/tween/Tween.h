// Tween and sequence handles, and the calls that make tweens of values and of transforms.
#pragma once

#include <cstdint>
#include <functional>

#include "engine/core/Vec.h"
#include "engine/tween/Ease.h"

namespace engine {

class SceneObject;
struct Transform;

enum class LoopType {
    Restart,  // every loop starts again from the start value
    Yoyo,     // every other loop plays backwards
};

enum class RotateMode {
    Fast,           // each axis takes the shorter way to the target angle
    FastBeyond360,  // turns through the whole difference: 0 to 360 is one full turn
};

// A handle to one tween: a pooled object and the generation it was made in. It stays safe to
// keep and call after the tween ended; a stale handle does nothing and reads inactive, and it
// never reaches a newer tween that reuses the object. Setters return the handle for chaining.
class Tween {
  public:
    Tween() = default;

    Tween setEase(Ease ease) const;
    // `count` plays in all; -1 (any negative) loops for ever.
    Tween setLoops(int count, LoopType type = LoopType::Restart) const;
    // Rounds the values written to whole units.
    Tween setSnapping(bool snapping = true) const;
    // Binds the tween to `target`: once the object is destroyed the tween is dropped silently.
    Tween setTarget(const SceneObject& target) const;
    // Called at the tween's first step, after its start value was read.
    Tween onStart(std::function<void()> callback) const;
    Tween onComplete(std::function<void()> callback) const;

    // Stops the tween; with `complete` it first jumps to its end and calls its callbacks.
    void kill(bool complete = false) const;
    // Waiting for its first step or running.
    bool isActive() const;
    // Ran to its end. Reads false once the pool has reused the tween's object.
    bool isComplete() const;

  private:
    friend class TweenManager;
    Tween(std::uint32_t slot, std::uint64_t generation) : slot_(slot), generation_(generation) {}

    std::uint32_t slot_ = 0;
    std::uint64_t generation_ = 0;  // 0: an empty handle
};

// A timeline of tweens, intervals and callbacks. It starts in the tween phase after play(); the
// tweens added to it belong to it and no longer run on their own. Steps are added before it starts.
class Sequence {
  public:
    Sequence() = default;

    // After everything added so far.
    Sequence append(Tween tween) const;
    // At the same time as the tween appended last.
    Sequence join(Tween tween) const;
    Sequence appendInterval(float seconds) const;
    Sequence appendCallback(std::function<void()> callback) const;
    Sequence onStart(std::function<void()> callback) const;
    Sequence onComplete(std::function<void()> callback) const;
    Sequence play() const;

    void kill(bool complete = false) const { self_.kill(complete); }
    bool isActive() const { return self_.isActive(); }
    bool isComplete() const { return self_.isComplete(); }

  private:
    friend class Tweens;
    explicit Sequence(Tween self) : self_(self) {}

    Tween self_;
};

// Making tweens. Every tween eases out quadratically unless told otherwise, reads its start value
// at its first step and is advanced by the TweenManager of the running engine.
class Tweens {
  public:
    static Tween to(std::function<float()> getter, std::function<void(float)> setter,
                    float endValue, float duration);
    static Tween to(std::function<Vec3()> getter, std::function<void(Vec3)> setter, Vec3 endValue,
                    float duration);

    // Tweens of an object's transform, bound to the object.
    static Tween localMove(SceneObject& object, Vec3 to, float duration);
    static Tween localRotate(SceneObject& object, Vec3 toEuler, float duration,
                             RotateMode mode = RotateMode::Fast);
    static Tween scale(SceneObject& object, Vec3 to, float duration);

    // Shakes x and y of the object's local position about where it is at the shake's start:
    // `vibrato` turns a second, each away from the last by 180 degrees give or take up to
    // `randomness` degrees, `strength` units out (fading to nothing over the shake with
    // `fadeOut`). The object ends exactly at its place: where it was at the start, or where a
    // move or the game put it meanwhile. A shake started over a running one of the same object
    // replaces it (which completes there) and shakes about the same place.
    static Tween shakeLocalPosition(SceneObject& object, float duration, float strength,
                                    int vibrato = 10, float randomness = 90.0f,
                                    bool snapping = false, bool fadeOut = true);

    static Sequence sequence();

  private:
    static Tween transformTween(SceneObject& object, Vec3 Transform::*field, Vec3 to,
                                float duration);
};

}  // namespace engine
