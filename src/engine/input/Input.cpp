// Key queries forwarded to the running engine's event system.
#include "engine/input/Input.h"

#include "engine/core/Engine.h"
#include "engine/input/EventSystem.h"

namespace engine {
namespace {

const EventSystem* events() {
    return Engine::exists() ? &Engine::current().module<EventSystem>() : nullptr;
}

}  // namespace

bool Input::getKey(Key key) {
    const EventSystem* system = events();
    return system && system->getKey(key);
}

bool Input::getKeyDown(Key key) {
    const EventSystem* system = events();
    return system && system->getKeyDown(key);
}

bool Input::getKeyUp(Key key) {
    const EventSystem* system = events();
    return system && system->getKeyUp(key);
}

}  // namespace engine
