// Input: the key states of the frame in progress, read from anywhere in game code.
#pragma once

#include "engine/backend/InputEvents.h"

namespace engine {

// Reads the running engine's event system (starting it on first use); false with no engine.
class Input {
  public:
    // Held down in this frame, including a key that went down and up within it.
    static bool isKeyHeld(Key key);
    // Went down in this frame.
    static bool wasKeyPressed(Key key);
    // Came up in this frame.
    static bool wasKeyReleased(Key key);
};

}  // namespace engine
