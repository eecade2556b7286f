// When a hint panel shows.
#include "table/HintPanel.h"

#include "table/Stage.h"

namespace brisko {

void HintPanel::SetActive(bool isActive) {
    sceneObject().setActive(isActive && Stage && Stage->CanMoveToLead());
}

}  // namespace brisko
