// Key queries forwarded to the running engine's event system.
#include "engine/input/Input.h"

#include "engine/core/Engine.h"
#include "engine/input/PointerRouter.h"

namespace engine {
namespace {

// Looked up anew for each query, so no pointer is kept from one engine to the next. The existence
// test must come before current().
const PointerRouter* events() {
    return Engine::exists() ? &Engine::current().module<PointerRouter>() : nullptr;
}

}  // namespace

bool Input::isKeyHeld(Key key) {
    const PointerRouter* system = events();
    // The null test short-circuits, so without an engine every key reads as not held.
    return system && system->isKeyHeld(key);
}

bool Input::wasKeyPressed(Key key) {
    const PointerRouter* system = events();
    return system && system->wasKeyPressed(key);
}

bool Input::wasKeyReleased(Key key) {
    const PointerRouter* system = events();
    return system && system->wasKeyReleased(key);
}

}  // namespace engine
