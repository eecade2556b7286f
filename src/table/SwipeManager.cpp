// From a finished drag to a swipe on the stage.
#include "table/SwipeManager.h"

#include "engine/core/SceneObject.h"
#include "table/Angle.h"
#include "table/Stage.h"

namespace brisko {

engine::Routine SwipeManager::onStart() {
    Stage = sceneObject().findComponent<brisko::Stage>();
    return {};
}

// Taking the drag is what routes it here; the finger's path in between does not matter.
void SwipeManager::onDragBegin(engine::PointerGesture& /*event*/) {}
void SwipeManager::onDrag(engine::PointerGesture& /*event*/) {}

void SwipeManager::onDragEnd(engine::PointerGesture& event) {
    if (!Stage)
        return;
    Stage->OnSwipe(Angle::CalculateAngle(event.pressPosition, event.position));
}

}  // namespace brisko
