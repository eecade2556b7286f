// The idle timer's phases.
#include "character/TimerManager.h"

#include "engine/core/Time.h"

namespace brisko {

engine::Routine TimerManager::onStart() {
    startRoutine(Init());
    for (;;) {
        co_await Idle();
        co_await Active();
    }
}

// A timer that is on stays on while idle.
engine::Routine TimerManager::Idle() {
    while (!IsActive())
        co_await engine::NextFrame{};
}

// Ends as soon as the condition no longer holds, leaving IsOn and the count as they are.
engine::Routine TimerManager::Active() {
    Reset();
    while (IsActive()) {
        // A paused game does not count.
        if (engine::Time::timeScale() > 0.0f)
            CurrentTime += engine::Time::frameDelta();
        SetIsOn(CurrentTime > WaitTime());
        co_await engine::NextFrame{};
    }
}

void TimerManager::Reset() {
    CurrentTime = 0.0f;
    if (!IsOn)
        return;
    IsOn = false;
    OnChange(false);
}

void TimerManager::SetIsOn(bool isOn) {
    if (isOn == IsOn)
        return;
    IsOn = isOn;
    OnChange(isOn);
}

}  // namespace brisko
