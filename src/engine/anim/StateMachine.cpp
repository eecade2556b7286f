// Building controllers in code and reading them from animation files.
#include "engine/anim/StateMachine.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include <type_traits>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/storage/JsonDocument.h"

namespace engine {

using nlohmann::json;

// The first state added becomes the default, so a layer built here has one even if nobody names
// it. Empty names and taken hashes are not turned away; Reader checks for both before it calls
// this.
AnimatorState& AnimatorLayer::addState(std::string stateName, float length, bool loop) {
    // Taken before the name is moved into the new state, since `stateName` cannot be relied on
    // after that.
    const std::int32_t hash = Animator::hashOf(stateName);
    if (states.empty())
        defaultState = hash;
    states.push_back({std::move(stateName), hash, length, loop, {}, {}});
    return states.back();
}

// Names are only hashed, not looked up, so a transition can be added before its states. Without
// `from`, the transition's own `from` stays unset, which stands for any state.
AnimatorTransition& AnimatorLayer::addTransition(std::optional<std::string_view> from,
                                                 std::string_view to, float duration) {
    AnimatorTransition transition;
    if (from)
        transition.from = Animator::hashOf(*from);
    transition.to = Animator::hashOf(to);
    transition.duration = duration;
    transitions.push_back(std::move(transition));
    return transitions.back();
}

// Gives -1 when no state has the hash, so callers test the result before using it as an index.
int AnimatorLayer::indexOf(std::int32_t hash) const {
    for (std::size_t i = 0; i < states.size(); ++i)
        if (states[i].hash == hash)
            return static_cast<int>(i);
    return -1;
}

AnimatorLayer& StateMachine::addLayer(std::string layerName) {
    layers.push_back({});
    layers.back().name = std::move(layerName);
    return layers.back();
}

// Appends without looking for the same name. Reader takes its names from a JSON object, whose keys
// are unique, so a file cannot add one twice.
void StateMachine::addBool(std::string parameter, bool defaultValue) {
    parameters.emplace_back(std::move(parameter), defaultValue);
}

namespace {

// Stands for any state as a transition's "from", so no state in a file may have it as its name.
constexpr std::string_view kAnyState = "*";

// Reads one animation document, stopping at the first fault, which it words as "where: what".
class Reader {
  public:
    // Holds the parser's message when the text is not JSON, otherwise the one fault that stopped
    // the reading.
    std::string fault;

    // Parameters are read before the layers because each "when" condition is checked against them.
    // After a failure `out` may be partly filled and must be dropped.
    bool controller(const json& root, StateMachine& out) {
        if (!root.is_object())
            return fail("the document", "must be a JSON object");
        if (!parameters(root, out))
            return false;
        const auto layers = root.find("layers");
        if (layers == root.end() || !layers->is_array())
            return fail("the document", "needs a \"layers\" array");
        for (std::size_t i = 0; i < layers->size(); ++i)
            if (!layer((*layers)[i], "layers[" + std::to_string(i) + "]", out))
                return false;
        return true;
    }

  private:
    // Returns false in every case, so a check can record its fault and leave in one statement.
    bool fail(const std::string& where, const std::string& what) {
        fault = where + ": " + what;
        return false;
    }

    // An optional field keeps `out` when it is absent.
    template <class T>
    bool field(const json& object, const char* key, T& out, const std::string& where) {
        const auto it = object.find(key);
        if (it == object.end())
            return true;
        // Any T other than bool and string is taken as a number, whole or not: "length": 2 is read
        // as 2.0, while "length": "2" is a fault.
        const bool fits = std::is_same_v<T, bool>          ? it->is_boolean()
                          : std::is_same_v<T, std::string> ? it->is_string()
                                                           : it->is_number();
        if (!fits)
            return fail(where, std::string("\"") + key + "\" has the wrong type");
        out = it->template get<T>();
        return true;
    }

    // An absent field keeps the caller's value, which then goes through the same range check. That
    // is how a required field works: `length` starts at 0, zero is not allowed for it, so leaving
    // it out fails.
    bool seconds(const json& object, const char* key, float& out, const std::string& where,
                 bool zeroAllowed) {
        if (!field(object, key, out, where))
            return false;
        // The finite check turns away numbers too large for a float, such as 1e39, which would
        // otherwise pass as positive.
        if (std::isfinite(out) && (out > 0.0f || (zeroAllowed && out == 0.0f)))
            return true;
        return fail(where, std::string("\"") + key + "\" must be a " +
                               (zeroAllowed ? "non-negative" : "positive") + " number");
    }

    bool parameters(const json& root, StateMachine& out) {
        const auto table = root.find("parameters");
        if (table == root.end())
            return true;
        if (!table->is_object())
            return fail("parameters", "must map names to true or false");
        for (const auto& [name, value] : table->items()) {
            if (!value.is_boolean())
                return fail("parameters." + name, "must be true or false");
            out.addBool(name, value.get<bool>());
        }
        return true;
    }

    // The layer is added first and filled in place; the reference holds because no other layer is
    // added before this returns. States come before "default" and "transitions", since both name
    // states that must already be there.
    bool layer(const json& object, const std::string& where, StateMachine& out) {
        if (!object.is_object())
            return fail(where, "must be an object");
        AnimatorLayer& layer = out.addLayer({});
        if (!field(object, "name", layer.name, where))
            return false;
        const auto states = object.find("states");
        if (states == object.end() || !states->is_array() || states->empty())
            return fail(where, "needs a non-empty \"states\" array");
        for (std::size_t i = 0; i < states->size(); ++i)
            if (!state((*states)[i], where + ".states[" + std::to_string(i) + "]", layer))
                return false;
        // Without a "default" the layer keeps the one addState chose, its first state.
        if (object.contains("default") &&
            !stateRef(object, "default", layer.defaultState, layer, where))
            return false;
        const auto transitions = object.find("transitions");
        if (transitions == object.end())
            return true;
        if (!transitions->is_array())
            return fail(where, "\"transitions\" must be an array");
        for (std::size_t i = 0; i < transitions->size(); ++i) {
            const std::string at = where + ".transitions[" + std::to_string(i) + "]";
            if (!transition((*transitions)[i], at, layer, out))
                return false;
        }
        return true;
    }

    bool state(const json& object, const std::string& where, AnimatorLayer& layer) {
        if (!object.is_object())
            return fail(where, "must be an object");
        std::string name;
        float length = 0.0f;
        bool loop = false;
        if (!field(object, "name", name, where) || !field(object, "loop", loop, where) ||
            !seconds(object, "length", length, where, false))
            return false;
        // A missing "name" leaves the string empty and is caught here too.
        if (name.empty() || name == kAnyState)
            return fail(where, "needs a \"name\" other than \"\" and \"*\"");
        // States are found by hash alone, so two different names with the same hash would be as
        // impossible to tell apart as two equal ones. The message quotes the earlier state to show
        // which one clashes.
        const int taken = layer.indexOf(Animator::hashOf(name));
        if (taken >= 0)
            return fail(where, "\"" + name + "\" has the name or the hash of \"" +
                                   layer.states[static_cast<std::size_t>(taken)].name + "\"");
        AnimatorState& added = layer.addState(std::move(name), length, loop);
        if (const auto pose = object.find("pose"); pose != object.end())
            added.pose = *pose;
        return behaviours(object, where, added);
    }

    // Only the form of the names is checked; whether a behaviour of that name exists is not asked
    // here.
    bool behaviours(const json& object, const std::string& where, AnimatorState& state) {
        const auto list = object.find("behaviours");
        if (list == object.end())
            return true;
        if (!list->is_array())
            return fail(where, "\"behaviours\" must be an array of names");
        for (const json& name : *list) {
            if (!name.is_string() || name.get<std::string>().empty())
                return fail(where, "\"behaviours\" must be an array of names");
            state.behaviours.push_back(name.get<std::string>());
        }
        return true;
    }

    // Turns a state's name into its hash and makes sure the layer has it. Callers check that the
    // key is present first, because `field` accepts an absent one. `out` is written before the
    // lookup, so it means nothing after a failure.
    bool stateRef(const json& object, const char* key, std::int32_t& out,
                  const AnimatorLayer& layer, const std::string& where) {
        std::string name;
        if (!field(object, key, name, where))
            return false;
        out = Animator::hashOf(name);
        if (layer.indexOf(out) >= 0)
            return true;
        return fail(where,
                    std::string("\"") + key + "\" names no state of this layer: \"" + name + "\"");
    }

    bool transition(const json& object, const std::string& where, AnimatorLayer& layer,
                    const StateMachine& controller) {
        if (!object.is_object())
            return fail(where, "must be an object");
        if (!object.contains("from") || !object.contains("to"))
            return fail(where, "needs \"from\" (a state or \"*\") and \"to\"");
        AnimatorTransition made;
        const json& fromField = object.at("from");
        // A "from" that is not a string, such as 5, is not taken for "*"; it goes on to stateRef,
        // which reports the wrong type.
        const bool any = fromField.is_string() && fromField.get<std::string>() == kAnyState;
        std::int32_t from = 0;
        if ((!any && !stateRef(object, "from", from, layer, where)) ||
            !stateRef(object, "to", made.to, layer, where) ||
            !seconds(object, "duration", made.duration, where, true))
            return false;
        // For "*" the transition's `from` is left unset, as addTransition does when it is given
        // none.
        if (!any)
            made.from = from;
        // Asked for by presence, since `seconds` also succeeds when the field is absent and 0 is a
        // valid exit time.
        if (object.contains("exitTime")) {
            float exitTime = 0.0f;
            if (!seconds(object, "exitTime", exitTime, where, true))
                return false;
            made.exitTime = exitTime;
        }
        if (!conditions(object, where, controller, made))
            return false;
        // An empty "when" object adds no conditions, so it does not count as one here.
        if (!made.exitTime && made.conditions.empty())
            return fail(where, "needs an \"exitTime\" or a \"when\" condition");
        // Added only once every check has passed, with the hashes stateRef already worked out.
        layer.transitions.push_back(std::move(made));
        return true;
    }

    bool conditions(const json& object, const std::string& where, const StateMachine& controller,
                    AnimatorTransition& out) {
        const auto when = object.find("when");
        if (when == object.end())
            return true;
        if (!when->is_object())
            return fail(where, "\"when\" must map parameters to true or false");
        for (const auto& [name, value] : when->items()) {
            if (!value.is_boolean())
                return fail(where + ".when." + name, "must be true or false");
            // The name is captured through `key` because a lambda cannot portably capture a
            // structured binding directly before C++20.
            const bool known =
                std::any_of(controller.parameters.begin(), controller.parameters.end(),
                            [&key = name](const auto& p) { return p.first == key; });
            if (!known)
                return fail(where + ".when", "\"" + name + "\" is not a parameter");
            out.conditions.push_back({name, value.get<bool>()});
        }
        return true;
    }
};

}  // namespace

// Never returns null: a fault is logged with `origin` and gives a controller without layers, so
// callers need no check of their own.
std::shared_ptr<const StateMachine> StateMachine::parse(std::string_view text,
                                                        std::string_view origin) {
    Reader reader;
    StateMachine controller;
    const std::optional<json> document = JsonDocument::parse(text, reader.fault);
    // Without a document the reader is not run, and the parser's own message stays in `fault`.
    if (document && reader.controller(*document, controller))
        return std::make_shared<const StateMachine>(std::move(controller));
    Log::error("animation " + std::string(origin) + ": " + reader.fault +
               "; its animator will do nothing");
    // A fresh controller, because `controller` may already hold the parameters and layers read
    // before the fault.
    return std::make_shared<const StateMachine>();
}

// A file that cannot be opened ends like a faulty one, with a logged error and an empty
// controller. Binary mode passes the bytes to the parser unchanged.
std::shared_ptr<const StateMachine> StateMachine::load(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Log::error("cannot read the animation file " + file.string() +
                   "; its animator will do nothing");
        return std::make_shared<const StateMachine>();
    }
    std::ostringstream text;
    text << in.rdbuf();
    return parse(text.str(), file.string());
}

}  // namespace engine
