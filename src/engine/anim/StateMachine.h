// Animation state machines as data: layers of states, transitions and boolean parameters.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

struct AnimatorState {
    std::string name;
    std::int32_t hash = 0;  // Animator::hashOf(name)
    float length = 1.0f;    // seconds, more than 0
    bool loop = false;
    nlohmann::json pose;  // for the character's drawing; the animator never reads it
    // Names of the state behaviours the asset binds to it; whoever builds the animator
    // attaches them (Animator::addBehaviour).
    std::vector<std::string> behaviours;
};

struct AnimatorCondition {
    std::string parameter;
    bool equals = true;
};

// Fires when all its conditions hold: the exit time, if any, and every parameter condition.
struct AnimatorTransition {
    std::optional<std::int32_t> from;  // empty: from any state
    std::int32_t to = 0;
    // Normalised time of the state being left: 1 is the end of its first run.
    std::optional<float> exitTime;
    std::vector<AnimatorCondition> conditions;
    float duration = 0.0f;  // seconds of cross-fade
};

struct AnimatorLayer {
    std::string name;
    std::vector<AnimatorState> states;
    std::int32_t defaultState = 0;
    std::vector<AnimatorTransition> transitions;

    // The first state added becomes the default.
    AnimatorState& addState(std::string stateName, float length, bool loop = false);
    AnimatorTransition& addTransition(std::optional<std::string_view> from, std::string_view to,
                                      float duration);
    // The index of the state with that hash, or -1.
    int indexOf(std::int32_t hash) const;
};

struct StateMachine {
    std::vector<AnimatorLayer> layers;
    std::vector<std::pair<std::string, bool>> parameters;  // boolean parameters and defaults

    AnimatorLayer& addLayer(std::string layerName);
    void addBool(std::string parameter, bool defaultValue = false);

    // A controller from a JSON file (docs/engine.md, "Animation files"). A file that cannot be
    // read or is malformed gives one log line naming it and an empty controller.
    static std::shared_ptr<const StateMachine> load(const std::filesystem::path& file);
    // `origin` names the text in log lines.
    static std::shared_ptr<const StateMachine> parse(std::string_view text,
                                                     std::string_view origin);
};

}  // namespace engine
