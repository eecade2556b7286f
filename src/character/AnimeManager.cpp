// Cross-fades, the advantage parameter and falling asleep.
#include "character/AnimeManager.h"

#include <array>

#include "engine/anim/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Trace.h"
#include "services/RemoteSettingsValue.h"
#include "table/GameManager.h"

namespace brisko {

namespace {
// Turns the character's states into cross-fades on one animator held in a static reference. Init
// binds it, and SetCurrentState, callable without an instance, looks up the hash of the state's
// name and starts the fade; requests made before the binding are dropped. OnChange goes through
// the same path to put her to sleep or wake her. This table is indexed by the value of State, so
// its order must follow the enum, and its spelling must match the state machine's, since the
// hashes come from it.
constexpr std::array<std::string_view, AnimeManager::StateCount> StateNames{
    "Idle", "AnfovorableIdle", "Angry", "Smile", "Sad", "Trouble", "Sleep"};
}  // namespace

// A value outside the enum gives an empty name; a negative one becomes a huge index and fails the
// same test.
std::string_view AnimeManager::nameOf(State state) {
    const auto index = static_cast<std::size_t>(state);
    return index < StateNames.size() ? StateNames[index] : std::string_view();
}

std::string_view AnimeManager::nameOf(ValueKey key) {
    return key == ValueKey::HasAdvantage ? "HasAdvantage" : "";
}

const std::map<std::int32_t, std::int32_t>& AnimeManager::Hashes() {
    if (!hashes) {
        hashes.emplace();
        for (int value = 0; value < StateCount; ++value)
            (*hashes)[value] = engine::Animator::hashOf(nameOf(static_cast<State>(value)));
    }
    return *hashes;
}

bool AnimeManager::IsActive() const {
    return GameManager && (GameManager->IsShowHints() || GameManager->IsShowBriskoPanels() ||
                           GameManager->IsShowResult());
}

float AnimeManager::WaitTime() const {
    return static_cast<float>(RemoteSettingsValue::SecondsToSleep());
}

engine::Routine AnimeManager::Init() {
    // An animator whose controller could not be read has no states: it counts as none, so
    // that the parameter written every frame does not warn every frame.
    auto* animator = sceneObject().findComponent<engine::Animator>();
    if (animator && animator->layerCount() > 0)
        stateMachine = animator;
    // Must follow the binding: without a state machine this call does nothing.
    SetCurrentState(State::Idle);
    co_await engine::NextFrame{};
}

bool AnimeManager::GetBool(ValueKey key) const {
    return stateMachine && stateMachine->getBool(nameOf(key));
}

void AnimeManager::SetBool(ValueKey key, bool value) {
    if (stateMachine)
        stateMachine->setBool(nameOf(key), value);
}

void AnimeManager::SetCurrentState(State value) {
    const auto found = Hashes().find(static_cast<std::int32_t>(value));
    if (!stateMachine || found == Hashes().end())
        return;
    // Traced only past the guard above, so a dropped request leaves no state entry.
    if (engine::Trace::enabled())
        engine::Trace::emit("anim", {{"state", nameOf(value)}});
    stateMachine->crossFade(found->second, kCrossFadeSeconds);
}

void AnimeManager::OnChange(bool isOn) {
    if (engine::Trace::enabled())
        engine::Trace::emit("sleep", {{"on", isOn}});
    if (isOn) {
        SetCurrentState(State::Sleep);
    } else if (GetBool(ValueKey::HasAdvantage)) {
        // Waking does not bring back the state she fell asleep from, such as Smile; the parameter
        // alone picks which idle she returns to.
        SetCurrentState(State::Idle);
    } else {
        SetCurrentState(State::AnfovorableIdle);
    }
}

}  // namespace brisko
