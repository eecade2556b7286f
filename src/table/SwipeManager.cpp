// From a finished drag to a swipe on the stage.
#include "table/SwipeManager.h"

#include "engine/core/GameObject.h"
#include "table/Angle.h"
#include "table/Stage.h"

namespace brisko {

engine::Routine SwipeManager::Start() {
    Stage = gameObject().GetComponent<brisko::Stage>();
    return {};
}

// Taking the drag is what routes it here; the finger's path in between does not matter.
void SwipeManager::OnBeginDrag(engine::PointerEventData& /*event*/) {}
void SwipeManager::OnDrag(engine::PointerEventData& /*event*/) {}

void SwipeManager::OnEndDrag(engine::PointerEventData& event) {
    if (!Stage)
        return;
    Stage->OnSwipe(Angle::CalculateAngle(event.pressPosition, event.position));
}

}  // namespace brisko
