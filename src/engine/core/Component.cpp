// Component hooks that need the running engine.
#include "engine/core/Component.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"

namespace engine {

void Component::startRoutine(Routine routine) {
    Engine::current().routines().start(std::move(routine), sceneObject().lifetime());
}

}  // namespace engine
