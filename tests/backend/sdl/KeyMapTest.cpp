// The keys the game reacts to, by position on the keyboard.
#include <gtest/gtest.h>

#include <SDL_keyboard.h>

#include "backend/sdl/KeyMap.h"

using namespace engine;

namespace {

// A key without a use maps to Key::Other, so the cases include neighbours of the used ones: 5
// after the digits 1 to 4, F3 after F2, and left Ctrl beside the Shift keys.
TEST(KeyMapTest, MapsTheGamesKeysAndNothingElse) {
    struct Case {
        SDL_Scancode scancode;
        Key key;
    };
    for (const Case& c : {
             // Several keys may share one meaning: the digits count from the main row and the
             // keypad alike, and A and D double the left and right arrows. W does not double the
             // up arrow. Scancodes name positions, so A stands for the same place on a keyboard
             // whose layout prints another letter there.
             Case{SDL_SCANCODE_ESCAPE, Key::Back},    Case{SDL_SCANCODE_AC_BACK, Key::Back},
             Case{SDL_SCANCODE_SPACE, Key::Space},    Case{SDL_SCANCODE_LEFT, Key::Left},
             Case{SDL_SCANCODE_A, Key::Left},         Case{SDL_SCANCODE_RIGHT, Key::Right},
             Case{SDL_SCANCODE_D, Key::Right},        Case{SDL_SCANCODE_1, Key::Digit1},
             Case{SDL_SCANCODE_KP_1, Key::Digit1},    Case{SDL_SCANCODE_2, Key::Digit2},
             Case{SDL_SCANCODE_KP_2, Key::Digit2},    Case{SDL_SCANCODE_3, Key::Digit3},
             Case{SDL_SCANCODE_KP_3, Key::Digit3},    Case{SDL_SCANCODE_4, Key::Digit4},
             Case{SDL_SCANCODE_KP_4, Key::Digit4},    Case{SDL_SCANCODE_F11, Key::F11},
             Case{SDL_SCANCODE_5, Key::Other},        Case{SDL_SCANCODE_W, Key::Other},
             Case{SDL_SCANCODE_UP, Key::Up},          Case{SDL_SCANCODE_DOWN, Key::Down},
             Case{SDL_SCANCODE_TAB, Key::Tab},        Case{SDL_SCANCODE_RETURN, Key::Enter},
             Case{SDL_SCANCODE_KP_ENTER, Key::Enter}, Case{SDL_SCANCODE_F1, Key::F1},
             Case{SDL_SCANCODE_F2, Key::F2},          Case{SDL_SCANCODE_F3, Key::Other},
             Case{SDL_SCANCODE_UNKNOWN, Key::Other},  Case{SDL_SCANCODE_LSHIFT, Key::Shift},
             Case{SDL_SCANCODE_RSHIFT, Key::Shift},   Case{SDL_SCANCODE_LCTRL, Key::Other},
         })
        EXPECT_EQ(KeyMap::keyOf(c.scancode), c.key) << SDL_GetScancodeName(c.scancode);
}

}  // namespace
