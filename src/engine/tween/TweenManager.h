// The tween module: the pool of tween objects and the frame phase that advances them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/tween/Tween.h"

namespace engine {

class Engine;

namespace detail {
struct TweenNode;
struct SequenceStep;
}  // namespace detail

// Each frame's FramePhase::Tweens work: every running tween advances by Time::frameDelta(), in
// creation order, with its callbacks. A tween made before the phase of a frame takes its first
// step in that frame; one made during the phase (by a callback) takes it in the next.
class TweenManager {
  public:
    explicit TweenManager(Engine& engine);
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;
    ~TweenManager();

    // Tween objects the pool holds, in use or free.
    std::size_t pooledCount() const { return nodes_.size(); }
    // Those in use; an ended tween goes back to the pool at the end of the tween phase.
    std::size_t liveCount() const { return nodes_.size() - free_.size(); }

  private:
    friend class Tween;
    friend class Sequence;
    friend class Tweens;
    using Node = detail::TweenNode;
    using Step = detail::SequenceStep;

    static TweenManager& forCreation();
    // The running engine's manager, or nullptr when it has none.
    static TweenManager* running();
    // The node behind a handle of the running engine's manager, or nullptr for a stale one.
    static Node* find(const Tween& handle);
    static Node* alive(const Tween& handle);

    // A blank value tween of that duration, to be filled in by the caller.
    Tween create(float duration);
    Node& node(const Tween& handle) { return *nodes_[handle.slot_]; }
    void addStep(const Tween& sequence, Step step, const Tween* tween);
    void kill(Node& node, bool complete);

    void update(double frameDelta);
    void step(Node& node, double frameDelta);
    bool start(Node& node);
    void takeOverShakes(Node& shake);
    void finish(Node& node);
    void advance(Node& node, double time);
    void advanceLeaf(Node& node, double time);
    void advanceSequence(Node& sequence, double time);
    void runStep(Step& step, double localTime);
    void layout(Node& sequence);
    void complete(Node& node);
    void release(std::uint32_t slot);
    void sweep();

    std::vector<std::unique_ptr<Node>> nodes_;  // stable addresses: callbacks may add tweens
    std::vector<std::uint32_t> free_;
    std::vector<std::uint32_t> running_;  // creation order

    static inline std::uint64_t lastGeneration_ = 0;  // across managers: handles never mix
};

}  // namespace engine
