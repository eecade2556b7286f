// The backend's events: what the player and the window did since the last frame.
#pragma once

#include <vector>

#include "engine/backend/InputEvents.h"

namespace engine {

class EventSource {
  public:
    virtual ~EventSource() = default;
    // Appends the events that arrived since the last call.
    virtual void pollEvents(std::vector<PlatformEvent>& events) = 0;
};

}  // namespace engine
