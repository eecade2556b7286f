// An idle timer: counts how long its condition has held and switches on once that passed its
// wait time; a reset switches it off and counts again from zero.
#pragma once

#include "engine/core/Component.h"
#include "table/IdleTimer.h"

namespace brisko {

class TimerManager : public engine::Component, public IdleTimer {
  public:
    bool IsOn = false;
    // Seconds counted in the current active phase.
    float CurrentTime = 0.0f;

    // The timer's loop for the component's whole life: Init() alongside, then Idle() and
    // Active() in turn.
    engine::Routine onStart() override;
    // The count from zero; a timer that was on goes off.
    void Reset() override;
    void SetIsOn(bool isOn);

  protected:
    // Whether the timer is to count now.
    virtual bool IsActive() const = 0;
    // Seconds the count must pass before the timer switches on.
    virtual float WaitTime() const = 0;
    // Started once when the timer starts, not waited for.
    virtual engine::Routine Init() = 0;
    // Each time IsOn changes, with its new value.
    virtual void OnChange(bool isOn) = 0;

  private:
    engine::Routine Idle();
    engine::Routine Active();
};

}  // namespace brisko
