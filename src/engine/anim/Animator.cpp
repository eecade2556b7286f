// The animator's layers: time in states, cross-fades, transitions by data and callbacks.
#include "engine/anim/Animator.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

// Frame times are floats: a fade or an exit time due within this many seconds counts as due.
constexpr double kDueMargin = 1e-6;

// Entry i is the CRC-32 remainder of the single byte i, worked out bit by bit, so that hashOf()
// can take a whole byte per step.
constexpr std::array<std::uint32_t, 256> makeCrcTable() {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t i = 0; i < 256; ++i) {
        std::uint32_t value = i;
        for (int bit = 0; bit < 8; ++bit)
            value = value & 1 ? 0xEDB88320u ^ (value >> 1) : value >> 1;
        table[i] = value;
    }
    return table;
}

constexpr auto kCrcTable = makeCrcTable();

// Time counted in lengths of the state: 3 s in a state of 2 s is 1.5. A state without length
// counts as played to its end, which also avoids dividing by zero.
double normalized(double time, float length) {
    return length > 0.0f ? time / length : 1.0;
}

}  // namespace

// The CRC-32 of the name's bytes, as a signed number, so a hash can be negative. An empty name
// gives 0, which is also what currentStateHash() returns when there is no state.
std::int32_t Animator::hashOf(std::string_view name) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (const char c : name)
        crc = kCrcTable[(crc ^ static_cast<unsigned char>(c)) & 0xFFu] ^ (crc >> 8);
    return static_cast<std::int32_t>(crc ^ 0xFFFFFFFFu);
}

// The copy shares the controller and takes over the parameters' present values, but starts in the
// default states, not in the middle of the other's fade.
Animator::Animator(const Animator& other)
    : Cloneable(other), controller_(other.controller_), parameters_(other.parameters_) {
    restart();
}

// Parameters go back to the controller's own values, so what setBool() stored before is lost. A
// null controller leaves neither parameters nor layers.
void Animator::setController(std::shared_ptr<const StateMachine> controller) {
    controller_ = std::move(controller);
    parameters_.clear();
    if (controller_)
        for (const auto& [name, value] : controller_->parameters)
            parameters_[name] = value;
    restart();
}

void Animator::restart() {
    layers_.clear();
    defaultsEntered_ = false;
    if (!controller_)
        return;
    // Makes one run per controller layer in the same order, because one index is used for both
    // lists.
    for (const AnimatorLayer& layer : controller_->layers) {
        LayerRun run;
        const int index = layer.indexOf(layer.defaultState);
        // An unknown default state falls back to the first one; -1 marks a layer without states,
        // which the other methods pass over.
        run.target.state = index >= 0 ? index : (layer.states.empty() ? -1 : 0);
        layers_.push_back(std::move(run));
    }
}

// Deferred to the first update so that callbacks registered after setController hear it.
void Animator::enterDefaults() {
    if (defaultsEntered_)
        return;
    // Set before the callbacks run, since one of them may call crossFade(), which comes back here.
    defaultsEntered_ = true;
    // The hashes are gathered first, as a callback may replace the controller and with it the
    // layers being walked.
    std::vector<std::int32_t> entered;
    for (std::size_t i = 0; i < layers_.size(); ++i)
        if (layers_[i].target.state >= 0)
            entered.push_back(stateOf(i, layers_[i].target.state).hash);
    for (const std::int32_t hash : entered)
        notify(enterCallbacks_, hash);
}

// The state must be a real index: callers rule out -1 first, which the cast would turn into a huge
// number.
const AnimatorState& Animator::stateOf(std::size_t layer, int state) const {
    return controller_->layers[layer].states[static_cast<std::size_t>(state)];
}

void Animator::setBool(std::string_view name, bool value) {
    const auto it = parameters_.find(name);
    if (it == parameters_.end()) {
        Log::warning("the animator has no parameter \"" + std::string(name) + "\"");
        return;
    }
    it->second = value;
}

// An unknown parameter reads as false, so a condition that expects false holds for it.
bool Animator::getBool(std::string_view name) const {
    const auto it = parameters_.find(name);
    return it != parameters_.end() && it->second;
}

void Animator::crossFade(std::int32_t stateHash, float seconds) {
    // Makes the default states' enter callbacks come before that of the state faded to.
    enterDefaults();
    for (std::size_t i = 0; i < layers_.size(); ++i) {
        const int index = controller_->layers[i].indexOf(stateHash);
        // Stops at the first layer that has the state; later layers with the same state are left
        // as they are.
        if (index >= 0)
            return startFade(i, index, seconds);
    }
    Log::warning("the animator has no state with hash " + std::to_string(stateHash));
}

double Animator::progress(const LayerRun& run) const {
    // With no fade under way the target has the full weight.
    if (run.sources.empty() || run.fadeDuration <= 0.0)
        return 1.0;
    return std::min(run.fadeElapsed / run.fadeDuration, 1.0);
}

// The blend so far becomes the side fading out, each state keeping its part of it, so no
// weight jumps; callbacks run only once the layer is consistent, as they may start fades.
void Animator::startFade(std::size_t layer, int state, float seconds) {
    LayerRun& run = layers_[layer];
    // Half way from A to B, a new fade to C takes over A and B with a share of 0.5 each. At 0.2 of
    // that fade the weights are A 0.4, B 0.4 and C 0.2, still 1 in all.
    const double p = progress(run);
    std::vector<Fading> sources;
    for (const Fading& source : run.sources)
        sources.push_back({source.playing, source.share * (1 - p)});
    if (run.target.state >= 0)
        sources.push_back({run.target, p});
    // The state begins at time 0 even if it was already playing; its earlier run then fades out as
    // a source.
    run.target = {state, 0.0};
    run.fadeElapsed = 0.0;
    run.fadeDuration = std::max(seconds, 0.0f);
    std::vector<std::int32_t> left;
    if (run.fadeDuration > 0.0) {
        run.sources = std::move(sources);
    } else {
        // An instant change leaves no fade for advance() to finish, so the states left are dropped
        // here and their exit callbacks follow the enter callback below.
        run.sources.clear();
        for (const Fading& source : sources)
            left.push_back(stateOf(layer, source.playing.state).hash);
    }
    // The run is not used from here on: a callback may replace the controller, which rebuilds the
    // layers.
    notify(enterCallbacks_, stateOf(layer, state).hash);
    for (const std::int32_t hash : left)
        notify(exitCallbacks_, hash);
}

// During a fade this is already the state being faded to.
std::int32_t Animator::currentStateHash(int layer) const {
    if (layer < 0 || layer >= layerCount())
        return 0;
    const int state = layers_[static_cast<std::size_t>(layer)].target.state;
    return state >= 0 ? stateOf(static_cast<std::size_t>(layer), state).hash : 0;
}

bool Animator::isInTransition(int layer) const {
    return layer >= 0 && layer < layerCount() &&
           !layers_[static_cast<std::size_t>(layer)].sources.empty();
}

// The states fading out come first and the target last; a layer that is not fading gives its
// target alone with weight 1.
std::vector<StateWeight> Animator::weights(int layer) const {
    std::vector<StateWeight> blend;
    if (layer < 0 || layer >= layerCount())
        return blend;
    const auto index = static_cast<std::size_t>(layer);
    const LayerRun& run = layers_[index];
    if (run.target.state < 0)
        return blend;
    const auto entry = [&](const Playing& playing, double weight) {
        const AnimatorState& state = stateOf(index, playing.state);
        const double t = normalized(playing.time, state.length);
        // At 2.3 lengths a loop is drawn at 0.3, while a one-shot stays at its end, 1.
        const double drawn = state.loop ? t - std::floor(t) : std::min(t, 1.0);
        blend.push_back({state.hash, static_cast<float>(weight), static_cast<float>(drawn)});
    };
    const double p = progress(run);
    for (const Fading& source : run.sources)
        entry(source.playing, source.share * (1 - p));
    entry(run.target, p);
    return blend;
}

void Animator::onFrame() {
    enterDefaults();
    const double dt = Time::frameDelta();
    // Index loops with bounds checks: a callback may replace the controller.
    for (std::size_t i = 0; i < layers_.size(); ++i) {
        // Advancing first lets a fade that ends in this frame be followed by a transition in the
        // same frame.
        advance(i, dt);
        if (i < layers_.size())
            takeTransition(i, dt);
    }
}

void Animator::advance(std::size_t layer, double dt) {
    LayerRun& run = layers_[layer];
    if (run.target.state < 0)
        return;
    run.target.time += dt;
    // States fading out keep playing until the fade ends.
    for (Fading& source : run.sources)
        source.playing.time += dt;
    if (run.sources.empty())
        return;
    run.fadeElapsed += dt;
    if (run.fadeElapsed < run.fadeDuration - kDueMargin)
        return;
    std::vector<std::int32_t> left;
    for (const Fading& source : run.sources)
        left.push_back(stateOf(layer, source.playing.state).hash);
    // Cleared before the callbacks, which then find the layer out of transition and may start
    // another fade.
    run.sources.clear();
    for (const std::int32_t hash : left)
        notify(exitCallbacks_, hash);
}

// Transitions from any state are tried before those of the current state, each in file order;
// the first that holds starts. A layer that is fading takes none.
void Animator::takeTransition(std::size_t layer, double dt) {
    const LayerRun& run = layers_[layer];
    if (run.target.state < 0 || !run.sources.empty())
        return;
    const AnimatorLayer& data = controller_->layers[layer];
    const std::int32_t current = stateOf(layer, run.target.state).hash;
    for (const bool fromAny : {true, false}) {
        for (const AnimatorTransition& transition : data.transitions) {
            // The first pass skips transitions that name a state to leave and the second those
            // that do not, so the dereference below has a value.
            if (transition.from.has_value() == fromAny)
                continue;
            // A transition from any state into the one already playing is skipped; otherwise it
            // would restart that state for as long as its conditions hold.
            if (fromAny ? transition.to == current : *transition.from != current)
                continue;
            const int target = data.indexOf(transition.to);
            if (target < 0 ||
                !holds(transition, stateOf(layer, run.target.state), run.target.time, dt))
                continue;
            return startFade(layer, target, transition.duration);
        }
    }
}

// A one-shot state holds from its exit time on; a loop passes exitTime, exitTime + 1, ... once
// each, and holds in the frame that passes one.
bool Animator::holds(const AnimatorTransition& transition, const AnimatorState& state, double time,
                     double dt) const {
    // All conditions must match; a transition with neither conditions nor an exit time holds at
    // once.
    for (const AnimatorCondition& condition : transition.conditions)
        if (getBool(condition.parameter) != condition.equals)
            return false;
    if (!transition.exitTime)
        return true;
    // The exit time is counted in lengths of the state: 0.75 of a 2 s state is due at 1.5 s.
    const double due = *transition.exitTime * state.length - kDueMargin;
    if (time < due)
        return false;
    if (!state.loop || state.length <= 0.0f)
        return true;
    // Compares the passes completed now with those of the previous frame. With 2 s and 0.75, going
    // from 3.4 s to 3.6 s takes the quotient from 0.95 to 1.05, so the floor rises and the
    // transition holds; from 3.6 s to 3.8 s it stays 1. Before the first pass the quotient is
    // negative and its floor is -1, so that pass counts too.
    return std::floor((time - due) / state.length) > std::floor((time - dt - due) / state.length);
}

void Animator::notify(const std::vector<StateCallback>& callbacks, std::int32_t hash) const {
    // A copy: a callback may register another one.
    const auto listeners = callbacks;
    for (const auto& callback : listeners)
        callback(hash);
}

}  // namespace engine
