// The pooled state behind tween and sequence handles; used only inside src/engine/tween.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

namespace engine::detail {

// Where a value tween reads and writes: a transform field of an object (no call through a
// std::function on the common path), a float getter and setter (the value's x), or a vector one.
struct TweenChannel {
    SceneObject* object = nullptr;
    Vec3 Transform::*field = nullptr;
    std::function<float()> getFloat;
    std::function<void(float)> setFloat;
    std::function<Vec3()> get;
    std::function<void(Vec3)> set;

    Vec3 read() const {
        if (field)
            return object->transform.*field;
        return getFloat ? Vec3{getFloat(), 0.0f, 0.0f} : get();
    }
    void write(Vec3 value) const {
        if (field) {
            object->transform.*field = value;
        } else if (setFloat) {
            setFloat(value.x);
        } else {
            set(value);
        }
    }
};

struct ShakeSettings {
    float strength = 0.0f;
    int vibrato = 0;
    float randomness = 0.0f;
    bool fadeOut = false;
};

// One entry of a sequence. Its place on the timeline is worked out when the sequence starts, so
// that loops set on a tween after it was added still count.
struct SequenceStep {
    enum class Placement : std::uint8_t { Append, Join, Interval, Callback };
    Placement placement = Placement::Append;
    std::uint32_t slot = 0;  // the owned tween of an Append or a Join
    float interval = 0.0f;
    std::function<void()> callback;
    double at = 0.0;
    bool done = false;

    bool holdsTween() const {
        return placement == Placement::Append || placement == Placement::Join;
    }
};

struct TweenNode {
    enum class Kind : std::uint8_t { Value, Shake, Sequence };
    enum class State : std::uint8_t { Waiting, Running, Complete, Killed };
    static constexpr std::uint32_t kNoOwner = UINT32_MAX;

    std::uint64_t generation = 0;
    Kind kind = Kind::Value;
    State state = State::Waiting;
    bool pooled = false;  // back in the free list
    bool playing = true;  // sequences wait for play()
    bool bound = false;   // dropped once `life` expires
    bool snapping = false;
    bool shortestRotation = false;
    Ease ease = Ease::OutQuad;
    LoopType loopType = LoopType::Restart;
    int loops = 1;                   // -1: for ever
    std::uint32_t owner = kNoOwner;  // the sequence that runs this tween
    float duration = 0.0f;
    double time = 0.0;  // since the first step, over all loops
    std::weak_ptr<const bool> life;
    std::function<void()> onStart;
    std::function<void()> onComplete;

    // Value: from `from` to `to`. Shake: `from` is the rest position, `path` the offsets from it
    // that the segments end at, the last one zero, and `written` the x and y it wrote last.
    TweenChannel channel;
    Vec3 from;
    Vec3 to;
    ShakeSettings shake;
    std::vector<Vec2> path;
    Vec2 written;

    std::vector<SequenceStep> steps;
    double length = 0.0;  // of the sequence's timeline

    bool alive() const { return state == State::Waiting || state == State::Running; }

    // Back to a blank tween, keeping the generation and the final state for stale handles and the
    // vectors' storage for the next user.
    void recycle() {
        auto keptPath = std::move(path);
        auto keptSteps = std::move(steps);
        keptPath.clear();
        keptSteps.clear();
        const auto keptGeneration = generation;
        const auto keptState = state;
        *this = TweenNode{};
        generation = keptGeneration;
        state = keptState;
        pooled = true;
        path = std::move(keptPath);
        steps = std::move(keptSteps);
    }
};

}  // namespace engine::detail
