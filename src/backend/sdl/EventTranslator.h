// SDL's input and window events as the engine's platform events.
#pragma once

#include <SDL_events.h>

#include <map>
#include <vector>

#include "engine/backend/DrawList.h"
#include "engine/backend/InputEvents.h"
#include "render/CanvasSpace.h"

namespace engine {

// Follows each pressed pointer (the mouse is pointer 0, fingers 1 and up) so that a press always
// gets exactly one release: over the letterbox bars, outside the window, or made up when the
// window loses focus. The mouse's motion comes with or without a press (hovering), and its
// leaving the window as a Leave. Pause events are sent only when the state changes.
class EventTranslator {
  public:
    static constexpr int kMousePointer = 0;

    // Appends what `event` means to the game; `box` places the canvas for finger positions.
    void translate(const SDL_Event& event, const Letterbox& box, std::vector<PlatformEvent>& out);
    // Tells the game the output's size when it is not the size last told (once at the start).
    void tellShape(const Letterbox& box, std::vector<PlatformEvent>& out);
    // The area the renderer's logical units show from now on, for every pointer position.
    void show(const ShownArea& area) { shown_ = area; }

  private:
    void mouseButton(const SDL_MouseButtonEvent& button, std::vector<PlatformEvent>& out);
    void mouseMotion(const SDL_MouseMotionEvent& motion, std::vector<PlatformEvent>& out);
    void mouseWheel(const SDL_MouseWheelEvent& wheel, std::vector<PlatformEvent>& out);
    void finger(const SDL_TouchFingerEvent& finger, const Letterbox& box,
                std::vector<PlatformEvent>& out);
    void window(const SDL_WindowEvent& window, std::vector<PlatformEvent>& out);
    void pause(bool paused, std::vector<PlatformEvent>& out);
    void releaseAll(std::vector<PlatformEvent>& out);
    int fingerPointer(SDL_FingerID finger);

    std::map<int, Vec2> pressed_;  // pointer id to its last position
    std::map<SDL_FingerID, int> fingers_;
    Vec2 hover_;           // where the mouse was last seen, pressed or not
    bool paused_ = false;  // the engine starts running
    ShownArea shown_;
    int toldWidth_ = 0;
    int toldHeight_ = 0;
};

}  // namespace engine
