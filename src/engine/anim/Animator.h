// The animator component: runs a controller's layers, cross-fades and state callbacks.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/StateMachine.h"
#include "engine/core/Component.h"

namespace engine {

// One state in a layer's blend, for the drawing.
struct StateWeight {
    std::int32_t stateHash;
    float weight;
    // How far through its run the state is, 0..1; a looping state wraps round.
    float normalizedTime;
};

class Animator : public Cloneable<Animator> {
  public:
    using StateCallback = std::function<void(std::int32_t stateHash)>;

    // CRC-32 (IEEE) of the name's UTF-8 bytes, as a signed number.
    static std::int32_t hashOf(std::string_view name);

    Animator() = default;
    // A copy has the controller and the parameter values, starts from the default states and
    // has no callbacks: those belong to whoever registered them.
    Animator(const Animator& other);

    // Starts every layer afresh in its default state, whose enter callback fires in the next
    // update; the parameters take the controller's defaults.
    void setController(std::shared_ptr<const StateMachine> controller);
    const std::shared_ptr<const StateMachine>& controller() const { return controller_; }

    // A parameter the controller does not have is not set (a warning is logged) and reads false.
    void setBool(std::string_view name, bool value);
    bool getBool(std::string_view name) const;

    // Fades into the state, played from its start, over `seconds`, on the first layer that has
    // it; an unknown state changes nothing. Called during a fade, the blend so far fades out.
    void crossFade(std::int32_t stateHash, float seconds);

    int layerCount() const { return static_cast<int>(layers_.size()); }
    // The state the layer plays or fades into; 0 for a layer that does not exist.
    std::int32_t currentStateHash(int layer = 0) const;
    bool isInTransition(int layer = 0) const;
    // The layer's blend, states fading out first, the current state last; weights sum to 1.
    std::vector<StateWeight> weights(int layer = 0) const;

    // Enter fires when a fade into the state starts, exit when the fade out of it ends.
    void onStateEnter(StateCallback callback) { enterCallbacks_.push_back(std::move(callback)); }
    void onStateExit(StateCallback callback) { exitCallbacks_.push_back(std::move(callback)); }

    void onFrame() override;

  private:
    struct Playing {
        int state;    // index into the layer's states; -1 in a layer without states
        double time;  // seconds since the state started
    };
    struct Fading {
        Playing playing;
        double share;  // of the weight the fading-out side has
    };
    struct LayerRun {
        Playing target{-1, 0.0};
        std::vector<Fading> sources;
        double fadeElapsed = 0.0;
        double fadeDuration = 0.0;
    };

    void restart();
    void enterDefaults();
    const AnimatorState& stateOf(std::size_t layer, int state) const;
    double progress(const LayerRun& run) const;
    void startFade(std::size_t layer, int state, float seconds);
    void advance(std::size_t layer, double dt);
    void takeTransition(std::size_t layer, double dt);
    bool holds(const AnimatorTransition& transition, const AnimatorState& state, double time,
               double dt) const;
    void notify(const std::vector<StateCallback>& callbacks, std::int32_t hash) const;

    std::shared_ptr<const StateMachine> controller_;
    std::map<std::string, bool, std::less<>> parameters_;
    std::vector<LayerRun> layers_;
    bool defaultsEntered_ = false;
    std::vector<StateCallback> enterCallbacks_;
    std::vector<StateCallback> exitCallbacks_;
};

}  // namespace engine
