// Advancing tweens and sequences each frame, and the pool their objects come from.
#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/tween/TweenNode.h"

namespace engine {
namespace {

using Node = detail::TweenNode;
using State = Node::State;
using Placement = detail::SequenceStep::Placement;

// Durations are floats, exact to about 1e-7 of their length, and frame times are summed; an end
// reached within 10 microseconds counts as reached, so 60 frames of 1/60 s complete a 1 s tween.
constexpr double kTimeTolerance = 1e-5;

Vec3 lerp(Vec3 a, Vec3 b, float t) {
    return {std::lerp(a.x, b.x, t), std::lerp(a.y, b.y, t), std::lerp(a.z, b.z, t)};
}

Vec3 rounded(Vec3 v) {
    return {std::round(v.x), std::round(v.y), std::round(v.z)};
}
Vec2 rounded(Vec2 v) {
    return {std::round(v.x), std::round(v.y)};
}

// The same angle as `degrees`, within [-180, 180].
float wrapped(float degrees) {
    float d = std::fmod(degrees, 360.0f);
    if (d > 180.0f)
        d -= 360.0f;
    if (d < -180.0f)
        d += 360.0f;
    return d;
}

double totalDuration(const Node& node) {
    if (node.kind == Node::Kind::Sequence)
        return node.length;
    if (node.duration <= 0.0f)
        return 0.0;
    if (node.loops < 0)
        return std::numeric_limits<double>::infinity();
    return static_cast<double>(node.duration) * node.loops;
}

// An even number of yoyo loops ends where it began.
float finalProgress(const Node& node) {
    return node.loopType == LoopType::Yoyo && node.loops > 0 && node.loops % 2 == 0 ? 0.0f : 1.0f;
}

// Runs a one-off callback. It is moved out first: it may kill or replace its own tween.
void fire(std::function<void()>& callback) {
    if (!callback)
        return;
    auto call = std::move(callback);
    callback = nullptr;
    call();
}

// A dead target drops the tween silently: no callbacks, no more writes.
bool targetGone(Node& node) {
    if (!node.bound || !node.life.expired())
        return false;
    node.state = State::Killed;
    return true;
}

void buildShakePath(Node& node) {
    const detail::ShakeSettings& shake = node.shake;
    const int count = std::max(1, static_cast<int>(std::lround(shake.vibrato * node.duration)));
    node.path.assign(static_cast<std::size_t>(count), Vec2{});
    float angle = Random::between(0.0f, 360.0f);
    for (int i = 0; i + 1 < count; ++i) {
        if (i > 0)
            angle = std::fmod(angle + 180.0f + Random::between(-shake.randomness, shake.randomness),
                              360.0f);
        const float fade = shake.fadeOut ? 1.0f - static_cast<float>(i + 1) / count : 1.0f;
        const float radians = angle * std::numbers::pi_v<float> / 180.0f;
        const float length = shake.strength * fade;
        node.path[static_cast<std::size_t>(i)] = {std::cos(radians) * length,
                                                  std::sin(radians) * length};
    }
}

// The place a shake shakes about. Whatever wrote the position since the shake's last write (a
// move, the game setting it) put the object where it belongs now, without the shake's offset.
Vec2 restOf(const Node& node, Vec2 position) {
    const bool untouched = position.x == node.written.x && position.y == node.written.y;
    return untouched ? Vec2{node.from.x, node.from.y} : position;
}

void applyShake(Node& node, float progress) {
    Vec3& position = node.channel.object->transform.localPosition;
    const Vec2 rest = restOf(node, {position.x, position.y});
    node.from.x = rest.x;
    node.from.y = rest.y;
    Vec2 shaken = rest;
    // At rest exactly, not rest plus a zero offset, which may differ in the sign of a zero, and
    // not snapped either: the object comes back to where it was, whole units or not.
    if (progress > 0.0f && progress < 1.0f) {
        const auto count = static_cast<float>(node.path.size());
        const float scaled = progress * count;
        const auto segment = std::min(node.path.size() - 1, static_cast<std::size_t>(scaled));
        const Vec2 from = segment > 0 ? node.path[segment - 1] : Vec2{};
        const Vec2 to = node.path[segment];
        const float t = eased(node.ease, scaled - static_cast<float>(segment));
        shaken = {rest.x + std::lerp(from.x, to.x, t), rest.y + std::lerp(from.y, to.y, t)};
        if (node.snapping)
            shaken = rounded(shaken);
    }
    position.x = shaken.x;
    position.y = shaken.y;
    node.written = shaken;
}

void apply(Node& node, float progress) {
    if (node.kind == Node::Kind::Shake) {
        applyShake(node, progress);
        return;
    }
    const Vec3 value = lerp(node.from, node.to, eased(node.ease, progress));
    node.channel.write(node.snapping ? rounded(value) : value);
}

}  // namespace

TweenManager::TweenManager(Engine& engine) {
    engine.onPhase(FramePhase::Tweens, [this, &engine] { update(engine.time().frameDelta()); });
}

TweenManager& TweenManager::forCreation() {
    return Engine::current().module<TweenManager>();
}

TweenManager::~TweenManager() = default;

TweenManager* TweenManager::running() {
    return Engine::exists() ? Engine::current().madeModule<TweenManager>() : nullptr;
}

TweenManager::Node* TweenManager::find(const Tween& handle) {
    TweenManager* manager = running();
    if (!manager || handle.generation_ == 0 || handle.slot_ >= manager->nodes_.size())
        return nullptr;
    Node& node = manager->node(handle);
    return node.generation == handle.generation_ ? &node : nullptr;
}

TweenManager::Node* TweenManager::alive(const Tween& handle) {
    Node* node = find(handle);
    return node && node->alive() ? node : nullptr;
}

Tween TweenManager::create(float duration) {
    std::uint32_t slot;
    if (free_.empty()) {
        slot = static_cast<std::uint32_t>(nodes_.size());
        nodes_.push_back(std::make_unique<Node>());
    } else {
        slot = free_.back();
        free_.pop_back();
    }
    Node& node = *nodes_[slot];
    node.generation = ++lastGeneration_;
    node.state = State::Waiting;
    node.pooled = false;
    node.duration = std::max(0.0f, duration);
    running_.push_back(slot);
    return Tween(slot, node.generation);
}

void TweenManager::addStep(const Tween& sequence, Step step, const Tween* tween) {
    Node* owner = alive(sequence);
    if (!owner || owner->kind != Node::Kind::Sequence || owner->state != State::Waiting) {
        Log::warning("tween: a step was added to a sequence that has started or ended; ignored");
        return;
    }
    if (tween) {
        Node* child = alive(*tween);
        if (!child || child->state != State::Waiting || child->owner != Node::kNoOwner ||
            child->kind == Node::Kind::Sequence) {
            Log::warning(
                "tween: only a tween that has not started and belongs to no sequence "
                "can join a sequence; ignored");
            return;
        }
        child->owner = sequence.slot_;
        step.slot = tween->slot_;
    }
    owner->steps.push_back(std::move(step));
}

void TweenManager::kill(Node& node, bool complete) {
    if (complete) {
        finish(node);
        return;
    }
    node.state = State::Killed;
    for (const Step& step : node.steps)
        if (step.holdsTween() && nodes_[step.slot]->alive())
            nodes_[step.slot]->state = State::Killed;
}

void TweenManager::update(double frameDelta) {
    // Tweens made by callbacks during this loop wait for the next frame.
    const std::size_t count = running_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Node& node = *nodes_[running_[i]];
        if (node.owner == Node::kNoOwner && node.playing && node.alive())
            step(node, frameDelta);
    }
    sweep();
}

void TweenManager::step(Node& node, double frameDelta) {
    if (node.state == State::Waiting && !start(node))
        return;
    node.time += frameDelta;
    advance(node, node.time);
}

// Reads the start values and calls onStart; false when the tween ended meanwhile.
bool TweenManager::start(Node& node) {
    if (targetGone(node))
        return false;
    switch (node.kind) {
        case Node::Kind::Value:
            node.from = node.channel.read();
            // Start from the equivalent angle that lies the shorter way round from the target.
            if (node.shortestRotation)
                node.from = node.to - Vec3{wrapped(node.to.x - node.from.x),
                                           wrapped(node.to.y - node.from.y),
                                           wrapped(node.to.z - node.from.z)};
            break;
        case Node::Kind::Shake:
            takeOverShakes(node);
            buildShakePath(node);
            break;
        case Node::Kind::Sequence:
            layout(node);
            break;
    }
    node.state = State::Running;
    fire(node.onStart);
    return node.state == State::Running;
}

// A shake that starts while others of the same object run takes their place: they end there
// (complete, their callbacks called) and the new one shakes about their rest, not about the
// point they had reached.
void TweenManager::takeOverShakes(Node& shake) {
    SceneObject* object = shake.channel.object;
    const Vec3 position = object->transform.localPosition;
    shake.from = position;
    shake.written = {position.x, position.y};
    // By index: a completion callback may add tweens, and the pool with them.
    for (std::size_t i = 0; i < nodes_.size(); ++i) {
        Node& other = *nodes_[i];
        if (&other == &shake || other.kind != Node::Kind::Shake || other.state != State::Running ||
            other.channel.object != object)
            continue;
        const Vec2 rest = restOf(other, {position.x, position.y});
        shake.from.x = rest.x;
        shake.from.y = rest.y;
        complete(other);
    }
}

void TweenManager::finish(Node& node) {
    if (node.state == State::Waiting && !start(node))
        return;
    if (!node.alive())
        return;
    node.time = totalDuration(node);
    advance(node, node.time);
}

void TweenManager::advance(Node& node, double time) {
    if (node.kind == Node::Kind::Sequence) {
        advanceSequence(node, time);
    } else {
        advanceLeaf(node, time);
    }
}

// Puts the tween where it is `time` seconds after its start. Time past the end of a loop is
// carried into the next, so endless loops keep their pace across the seams.
void TweenManager::advanceLeaf(Node& node, double time) {
    if (targetGone(node))
        return;
    if (time >= totalDuration(node) - kTimeTolerance) {
        apply(node, finalProgress(node));
        complete(node);
        return;
    }
    const double duration = node.duration;
    const double loop = std::floor((time + kTimeTolerance) / duration);
    auto progress = static_cast<float>(std::clamp((time - loop * duration) / duration, 0.0, 1.0));
    if (node.loopType == LoopType::Yoyo && std::fmod(loop, 2.0) == 1.0)
        progress = 1.0f - progress;
    apply(node, progress);
}

void TweenManager::advanceSequence(Node& sequence, double time) {
    // Steps are never added once a sequence runs, so the references stay valid; a callback may
    // end the sequence, though, which is checked after every step.
    for (Step& step : sequence.steps) {
        if (step.done || time - step.at < -kTimeTolerance)
            continue;
        runStep(step, time - step.at);
        if (sequence.state != State::Running)
            return;
    }
    if (time >= sequence.length - kTimeTolerance)
        complete(sequence);
}

void TweenManager::runStep(Step& step, double localTime) {
    if (step.placement == Placement::Callback) {
        // Done before it runs: a callback that finishes the sequence must not run it again.
        step.done = true;
        fire(step.callback);
        return;
    }
    Node& tween = *nodes_[step.slot];
    if (tween.state == State::Waiting)
        start(tween);
    if (tween.alive())
        advance(tween, std::max(localTime, 0.0));
    if (!tween.alive())
        step.done = true;
}

void TweenManager::layout(Node& sequence) {
    double end = 0.0;
    double lastAppended = 0.0;
    for (Step& step : sequence.steps) {
        double length = 0.0;
        if (step.holdsTween()) {
            Node& tween = *nodes_[step.slot];
            if (tween.loops < 0) {
                Log::warning("tween: a tween that loops for ever plays once inside a sequence");
                tween.loops = 1;
            }
            length = totalDuration(tween);
        }
        switch (step.placement) {
            case Placement::Append:
                lastAppended = end;
                step.at = end;
                end += length;
                break;
            case Placement::Join:
                step.at = lastAppended;
                end = std::max(end, step.at + length);
                break;
            case Placement::Interval:
                step.at = end;
                step.done = true;
                end += std::max(0.0f, step.interval);
                break;
            case Placement::Callback:
                step.at = end;
                break;
        }
    }
    sequence.length = end;
}

void TweenManager::complete(Node& node) {
    node.state = State::Complete;
    fire(node.onComplete);
}

void TweenManager::release(std::uint32_t slot) {
    Node& node = *nodes_[slot];
    for (const Step& step : node.steps)
        if (step.holdsTween())
            release(step.slot);
    if (node.alive())
        node.state = State::Killed;
    node.recycle();
    free_.push_back(slot);
}

void TweenManager::sweep() {
    std::erase_if(running_, [this](std::uint32_t slot) {
        Node& node = *nodes_[slot];
        // Tweens taken into a sequence leave the list; the sequence releases them.
        if (node.pooled || node.owner != Node::kNoOwner)
            return true;
        if (node.alive())
            return false;
        release(slot);
        return true;
    });
}

}  // namespace engine
