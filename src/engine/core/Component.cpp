// Component hooks that need the running engine.
#include "engine/core/Component.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace engine {

void Component::StartRoutine(Routine routine) {
    Engine::current().routines().start(std::move(routine), gameObject().lifetime());
}

}  // namespace engine
