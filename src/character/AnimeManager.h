// The character's animation: the one place that drives her state machine, and her sleep
// timer, which runs while a prompt waits for the player.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string_view>

#include "character/TimerManager.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
}

namespace brisko {

class GameManager;

class AnimeManager : public TimerManager {
  public:
    // Named letter for letter as the states of her state machine.
    enum class State : std::int32_t {
        Idle = 0,
        AnfovorableIdle = 1,
        Angry = 2,
        Smile = 3,
        Sad = 4,
        Trouble = 5,
        Sleep = 6,
    };
    // Her state machine's boolean parameters, by name.
    enum class ValueKey : std::int32_t {
        HasAdvantage = 0,
    };
    static constexpr int StateCount = 7;
    // Seconds of every cross-fade the game asks for.
    static constexpr float kCrossFadeSeconds = 0.5f;

    // Set by the scene: the source of the three prompt flags.
    engine::Ref<brisko::GameManager> GameManager;

    // False while no state machine is bound.
    bool GetBool(ValueKey key) const;
    // Nothing while no state machine is bound.
    void SetBool(ValueKey key, bool value);
    // Cross-fades the bound state machine into that state; nothing while none is bound.
    static void SetCurrentState(State value);

    static std::string_view nameOf(State state);
    static std::string_view nameOf(ValueKey key);
    // The state machine Init bound; null before, and once its object is gone.
    static engine::Animator* boundStateMachine() { return stateMachine.get(); }

  protected:
    // While hints, Brisko panels or the result are shown.
    bool IsActive() const override;
    // The remote sleep time.
    float WaitTime() const override;
    // Binds the state machine of this object and starts her in Idle.
    engine::Routine Init() override;
    // Asleep, or awake in the idle state her advantage gives.
    void OnChange(bool isOn) override;

  private:
    // State value to the hash of its name, built on first use.
    static const std::map<std::int32_t, std::int32_t>& Hashes();

    static inline std::optional<std::map<std::int32_t, std::int32_t>> hashes;
    static inline engine::Ref<engine::Animator> stateMachine;
};

}  // namespace brisko
