// Mouse, touch, keys, focus and quit, turned into pointer, key, pause and quit events.
#include "backend/sdl/EventTranslator.h"

#include <SDL_touch.h>

#include "backend/sdl/KeyMap.h"

namespace engine {

void EventTranslator::tellShape(const Letterbox& box, std::vector<PlatformEvent>& out) {
    if (box.outputWidth == toldWidth_ && box.outputHeight == toldHeight_)
        return;
    toldWidth_ = box.outputWidth;
    toldHeight_ = box.outputHeight;
    out.push_back(ResizeEvent{toldWidth_, toldHeight_});
}

void EventTranslator::translate(const SDL_Event& event, const Letterbox& box,
                                std::vector<PlatformEvent>& out) {
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            mouseButton(event.button, out);
            break;
        case SDL_MOUSEMOTION:
            mouseMotion(event.motion, out);
            break;
        case SDL_MOUSEWHEEL:
            mouseWheel(event.wheel, out);
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            finger(event.tfinger, box, out);
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // Held keys repeat; the game wants presses.
            if (!event.key.repeat)
                out.push_back(
                    KeyEvent{KeyMap::keyOf(event.key.keysym.scancode), event.type == SDL_KEYDOWN});
            break;
        case SDL_WINDOWEVENT:
            window(event.window, out);
            break;
        case SDL_QUIT:
            out.push_back(QuitEvent{});
            break;
        default:
            break;
    }
}

void EventTranslator::mouseButton(const SDL_MouseButtonEvent& button,
                                  std::vector<PlatformEvent>& out) {
    // SDL also reports touches as mouse events; the finger events carry them already.
    if (button.which == SDL_TOUCH_MOUSEID || button.button != SDL_BUTTON_LEFT)
        return;
    const Vec2 at = CanvasSpace::fromLogical(
        {static_cast<float>(button.x), static_cast<float>(button.y)}, shown_);
    if (button.type == SDL_MOUSEBUTTONDOWN) {
        pressed_[kMousePointer] = at;
        out.push_back(PointerEvent{PointerPhase::Down, at, kMousePointer});
    } else if (pressed_.erase(kMousePointer) > 0) {
        out.push_back(PointerEvent{PointerPhase::Up, at, kMousePointer});
    }
}

void EventTranslator::mouseMotion(const SDL_MouseMotionEvent& motion,
                                  std::vector<PlatformEvent>& out) {
    if (motion.which == SDL_TOUCH_MOUSEID)
        return;
    hover_ = CanvasSpace::fromLogical({static_cast<float>(motion.x), static_cast<float>(motion.y)},
                                      shown_);
    // Without a press it is a hover: the buttons under the mouse light up, and the wheel turns
    // where the mouse was last seen.
    if (auto it = pressed_.find(kMousePointer); it != pressed_.end())
        it->second = hover_;
    out.push_back(PointerEvent{PointerPhase::Move, hover_, kMousePointer});
}

// SDL 2.26 gives the wheel's position in window pixels, not in the renderer's logical units, so
// the wheel turns where the mouse was last seen moving.
void EventTranslator::mouseWheel(const SDL_MouseWheelEvent& wheel,
                                 std::vector<PlatformEvent>& out) {
    if (wheel.which == SDL_TOUCH_MOUSEID)
        return;
    float steps = wheel.preciseY;
    if (wheel.direction == SDL_MOUSEWHEEL_FLIPPED)
        steps = -steps;
    if (steps != 0.0f)
        out.push_back(WheelEvent{hover_, steps});
}

int EventTranslator::fingerPointer(SDL_FingerID finger) {
    if (auto it = fingers_.find(finger); it != fingers_.end())
        return it->second;
    // The smallest free id, so that ids stay small however many touches a session sees.
    int id = kMousePointer + 1;
    while (pressed_.contains(id))
        ++id;
    fingers_[finger] = id;
    return id;
}

void EventTranslator::finger(const SDL_TouchFingerEvent& finger, const Letterbox& box,
                             std::vector<PlatformEvent>& out) {
    const Vec2 at = CanvasSpace::fromWindowFraction({finger.x, finger.y}, box, shown_);
    if (finger.type == SDL_FINGERDOWN) {
        const int id = fingerPointer(finger.fingerId);
        pressed_[id] = at;
        out.push_back(PointerEvent{PointerPhase::Down, at, id});
        return;
    }
    auto known = fingers_.find(finger.fingerId);
    if (known == fingers_.end())
        return;
    const int id = known->second;
    if (finger.type == SDL_FINGERMOTION) {
        pressed_[id] = at;
        out.push_back(PointerEvent{PointerPhase::Move, at, id});
        return;
    }
    fingers_.erase(known);
    if (pressed_.erase(id) > 0)
        out.push_back(PointerEvent{PointerPhase::Up, at, id});
}

void EventTranslator::window(const SDL_WindowEvent& window, std::vector<PlatformEvent>& out) {
    switch (window.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_MINIMIZED:
            // The release of a press held now would go to another window.
            releaseAll(out);
            pause(true, out);
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_RESTORED:
            pause(false, out);
            break;
        case SDL_WINDOWEVENT_LEAVE:
            out.push_back(PointerEvent{PointerPhase::Leave, {}, kMousePointer});
            break;
        default:
            break;
    }
}

void EventTranslator::pause(bool paused, std::vector<PlatformEvent>& out) {
    if (paused == paused_)
        return;
    paused_ = paused;
    out.push_back(PauseEvent{paused});
}

void EventTranslator::releaseAll(std::vector<PlatformEvent>& out) {
    for (const auto& [id, at] : pressed_)
        out.push_back(PointerEvent{PointerPhase::Up, at, id});
    pressed_.clear();
    fingers_.clear();
}

}  // namespace engine
