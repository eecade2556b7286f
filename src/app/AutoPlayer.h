// A bot that plays the player's side through the pointer, as a quick player would.
#pragma once

#include "app/InputDriver.h"
#include "engine/core/Engine.h"
#include "scene/TableScene.h"

namespace brisko {

class CardsOwner;
class Lead;
class Stage;

class AutoPlayer {
  public:
    // Seconds between seeing a move and making it.
    static constexpr double ReactionSeconds = 0.35;

    AutoPlayer(engine::Engine& engine, const TableScene& table, InputDriver& input);

  private:
    // Decides at the end of a frame; its gesture arrives with the next frame's events.
    void endOfFrame();
    bool act(double now);

    const TableScene& table_;
    InputDriver& input_;
    const void* planned_ = nullptr;  // what the bot has been looking at since plannedAt_
    double plannedAt_ = 0.0;
};

}  // namespace brisko
