// Tween and sequence handles, and the calls that make tweens.
#include "engine/tween/Tween.h"

#include <algorithm>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenNode.h"

namespace engine {
namespace {
using Node = detail::TweenNode;
using Step = detail::SequenceStep;
}  // namespace

Tween Tween::setEase(Ease ease) const {
    // The curve is read at every step, so a change made while the tween runs shows from its next
    // step. A shake applies it to each stretch between two points of its path.
    if (Node* node = TweenManager::alive(*this))
        node->ease = ease;
    return *this;
}

Tween Tween::setLoops(int count, LoopType type) const {
    if (Node* node = TweenManager::alive(*this)) {
        // A count of 0 becomes 1, and -5 becomes -1, which totalDuration() takes as endless.
        // Inside a sequence, layout() turns endless into a single play.
        node->loops = count < 0 ? -1 : std::max(1, count);
        node->loopType = type;
    }
    return *this;
}

Tween Tween::setSnapping(bool snapping) const {
    if (Node* node = TweenManager::alive(*this))
        node->snapping = snapping;
    return *this;
}

Tween Tween::setTarget(const SceneObject& target) const {
    if (Node* node = TweenManager::alive(*this)) {
        // targetGone() consults `life` only when `bound` is set, so a tween without a target is
        // never dropped for lack of one.
        node->bound = true;
        node->life = target.lifetime();
    }
    return *this;
}

Tween Tween::onStart(std::function<void()> callback) const {
    // Fired once, as the tween leaves Waiting; a callback set after that is not called.
    if (Node* node = TweenManager::alive(*this))
        node->onStart = std::move(callback);
    return *this;
}

Tween Tween::onComplete(std::function<void()> callback) const {
    if (Node* node = TweenManager::alive(*this))
        node->onComplete = std::move(callback);
    return *this;
}

void Tween::kill(bool complete) const {
    // A live node implies a running manager, so running() is not null here. With `complete`, a
    // waiting tween is started first, so onStart comes before onComplete, and an endless one lands
    // on its end value.
    if (Node* node = TweenManager::alive(*this))
        TweenManager::running()->kill(*node, complete);
}

bool Tween::isActive() const {
    return TweenManager::alive(*this) != nullptr;
}

bool Tween::isComplete() const {
    // find() rather than alive(), which would reject a node that has already ended.
    const Node* node = TweenManager::find(*this);
    return node && node->state == Node::State::Complete;
}

namespace {

Step stepOf(Step::Placement placement) {
    Step step;
    step.placement = placement;
    return step;
}

}  // namespace

Sequence Sequence::append(Tween tween) const {
    // The tween's length is read only when the sequence starts, so loops set on it after this call
    // still count.
    if (TweenManager* manager = TweenManager::running())
        manager->addStep(self_, stepOf(Step::Placement::Append), &tween);
    return *this;
}

// Starts where the last appended tween starts, even if an interval came between. Append 1 s, join
// 2 s, append again: the third tween starts at 2 s, when the longer one ends.
Sequence Sequence::join(Tween tween) const {
    if (TweenManager* manager = TweenManager::running())
        manager->addStep(self_, stepOf(Step::Placement::Join), &tween);
    return *this;
}

Sequence Sequence::appendInterval(float seconds) const {
    Step step = stepOf(Step::Placement::Interval);
    // layout() counts a negative interval as zero.
    step.interval = seconds;
    if (TweenManager* manager = TweenManager::running())
        manager->addStep(self_, std::move(step), nullptr);
    return *this;
}

// Takes no time and is pinned to the end reached so far: after a 1 s tween it runs at 1 s, even if
// a 3 s tween is joined later.
Sequence Sequence::appendCallback(std::function<void()> callback) const {
    Step step = stepOf(Step::Placement::Callback);
    step.callback = std::move(callback);
    if (TweenManager* manager = TweenManager::running())
        manager->addStep(self_, std::move(step), nullptr);
    return *this;
}

Sequence Sequence::onStart(std::function<void()> callback) const {
    self_.onStart(std::move(callback));
    return *this;
}

Sequence Sequence::onComplete(std::function<void()> callback) const {
    self_.onComplete(std::move(callback));
    return *this;
}

Sequence Sequence::play() const {
    // update() passes over the sequence until this is set. Calling it again restarts nothing.
    if (Node* node = TweenManager::alive(self_))
        node->playing = true;
    return *this;
}

Tween Tweens::transformTween(SceneObject& object, Vec3 Transform::*field, Vec3 to, float duration) {
    TweenManager& manager = TweenManager::forCreation();
    const Tween tween = manager.create(duration);
    Node& node = manager.node(tween);
    node.channel.object = &object;
    node.channel.field = field;
    node.to = to;
    // The channel holds a plain pointer to the object; this binding is what stops the tween from
    // writing through it once the object is destroyed.
    return tween.setTarget(object);
}

Tween Tweens::to(std::function<float()> getter, std::function<void(float)> setter, float endValue,
                 float duration) {
    // Checked before create(), so no pool slot is taken. The empty handle returned has generation
    // 0, and chained setters do nothing on it.
    if (!getter || !setter) {
        Log::error("tween: a float tween needs a getter and a setter; none was made");
        return {};
    }
    TweenManager& manager = TweenManager::forCreation();
    const Tween tween = manager.create(duration);
    Node& node = manager.node(tween);
    node.channel.getFloat = std::move(getter);
    node.channel.setFloat = std::move(setter);
    // The value travels in x, so float tweens share the Vec3 interpolation. No target is bound:
    // whatever the callbacks capture must outlive the tween, unless the caller uses setTarget().
    node.to = {endValue, 0.0f, 0.0f};
    return tween;
}

Tween Tweens::to(std::function<Vec3()> getter, std::function<void(Vec3)> setter, Vec3 endValue,
                 float duration) {
    if (!getter || !setter) {
        Log::error("tween: a vector tween needs a getter and a setter; none was made");
        return {};
    }
    TweenManager& manager = TweenManager::forCreation();
    const Tween tween = manager.create(duration);
    Node& node = manager.node(tween);
    node.channel.get = std::move(getter);
    node.channel.set = std::move(setter);
    node.to = endValue;
    return tween;
}

Tween Tweens::localMove(SceneObject& object, Vec3 to, float duration) {
    return transformTween(object, &Transform::localPosition, to, duration);
}

Tween Tweens::localRotate(SceneObject& object, Vec3 toEuler, float duration, RotateMode mode) {
    const Tween tween = transformTween(object, &Transform::localRotation, toEuler, duration);
    // Set before the first step, when start() reads it. From 350 to 10 degrees, Fast starts at -10
    // and turns 20 degrees forward; FastBeyond360 turns 340 back.
    TweenManager::alive(tween)->shortestRotation = mode == RotateMode::Fast;
    return tween;
}

Tween Tweens::scale(SceneObject& object, Vec3 to, float duration) {
    return transformTween(object, &Transform::localScale, to, duration);
}

Tween Tweens::shakeLocalPosition(SceneObject& object, float duration, float strength, int vibrato,
                                 float randomness, bool snapping, bool fadeOut) {
    TweenManager& manager = TweenManager::forCreation();
    const Tween tween = manager.create(duration);
    Node& node = manager.node(tween);
    node.kind = Node::Kind::Shake;
    node.channel.object = &object;
    node.snapping = snapping;
    // start() builds the path from these: 0.5 s at vibrato 10 gives 5 points, fading through 0.8,
    // 0.6, 0.4 and 0.2 of the strength to a last one at rest.
    node.shake = {strength, vibrato, randomness, fadeOut};
    return tween.setTarget(object);
}

Sequence Tweens::sequence() {
    TweenManager& manager = TweenManager::forCreation();
    const Tween self = manager.create(0.0f);
    Node& node = manager.node(self);
    node.kind = Node::Kind::Sequence;
    // Keeps the sequence Waiting, the only state in which addStep() accepts steps. Its real length
    // comes from layout(), not from the zero duration above.
    node.playing = false;
    return Sequence(self);
}

}  // namespace engine
