// The input events a backend reports: pointer, wheel, keys, pause, quit and the window's shape.
#pragma once

#include <variant>

#include "engine/core/Vec.h"

namespace engine {

// Keys the game reacts to; the backends map their own key codes onto these.
enum class Key {
    Back,
    Space,
    Left,
    Right,
    Up,
    Down,
    Tab,
    Enter,
    Digit1,
    Digit2,
    Digit3,
    Digit4,
    F1,
    F2,
    F11,
    Shift,
    Other
};

// Move also comes without a press from the mouse (pointer 0), for hovering; Leave says the
// mouse left the window and is over nothing now.
enum class PointerPhase { Down, Move, Up, Leave };

// Pointer positions are in the reference canvas: origin at the centre, y up.
struct PointerEvent {
    PointerPhase phase;
    Vec2 position;
    int pointerId = 0;
};

// The mouse wheel turned over `position`: `steps` notches, positive away from the player (the
// content under it goes back towards its start), fractions from a precise wheel or touchpad.
struct WheelEvent {
    Vec2 position;
    float steps = 0.0f;
};

struct KeyEvent {
    Key key;
    bool down;
};

// The application goes to the background (true) or comes back (false).
struct PauseEvent {
    bool paused;
};

struct QuitEvent {};

// The size of what the window shows, in output pixels: sent once at the start and again each
// time it changes.
struct ResizeEvent {
    int width;
    int height;
};

using PlatformEvent =
    std::variant<PointerEvent, WheelEvent, KeyEvent, PauseEvent, QuitEvent, ResizeEvent>;

}  // namespace engine
