// SDL's keys onto the engine's.
#pragma once

#include <SDL_scancode.h>

#include "engine/backend/InputEvents.h"

namespace engine {

class KeyMap {
  public:
    // By position on the keyboard (scancodes), so A and D sit under the left hand on any layout.
    static Key keyOf(SDL_Scancode scancode);
};

}  // namespace engine
