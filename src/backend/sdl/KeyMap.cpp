// The key table.
#include "backend/sdl/KeyMap.h"

namespace engine {

// One switch folds several physical keys into a single engine key, so the game cannot tell them
// apart: the top-row 1 and the keypad 1 both give Digit1, and the left arrow and A both give Left.
// Up and Down have no letter twin, so W and S come out as Other.
Key KeyMap::keyOf(SDL_Scancode scancode) {
    switch (scancode) {
        case SDL_SCANCODE_ESCAPE:
        case SDL_SCANCODE_AC_BACK:
            return Key::Back;
        case SDL_SCANCODE_SPACE:
            return Key::Space;
        case SDL_SCANCODE_LEFT:
        case SDL_SCANCODE_A:
            return Key::Left;
        case SDL_SCANCODE_RIGHT:
        case SDL_SCANCODE_D:
            return Key::Right;
        case SDL_SCANCODE_UP:
            return Key::Up;
        case SDL_SCANCODE_DOWN:
            return Key::Down;
        case SDL_SCANCODE_TAB:
            return Key::Tab;
        case SDL_SCANCODE_RETURN:
        case SDL_SCANCODE_KP_ENTER:
            return Key::Enter;
        case SDL_SCANCODE_1:
        case SDL_SCANCODE_KP_1:
            return Key::Digit1;
        case SDL_SCANCODE_2:
        case SDL_SCANCODE_KP_2:
            return Key::Digit2;
        case SDL_SCANCODE_3:
        case SDL_SCANCODE_KP_3:
            return Key::Digit3;
        case SDL_SCANCODE_4:
        case SDL_SCANCODE_KP_4:
            return Key::Digit4;
        case SDL_SCANCODE_F1:
            return Key::F1;
        case SDL_SCANCODE_F2:
            return Key::F2;
        case SDL_SCANCODE_F11:
            return Key::F11;
        case SDL_SCANCODE_LSHIFT:
        case SDL_SCANCODE_RSHIFT:
            return Key::Shift;
        // Every scancode without a case of its own lands here, so the lookup has no failure result
        // for callers to handle.
        default:
            return Key::Other;
    }
}

}  // namespace engine
