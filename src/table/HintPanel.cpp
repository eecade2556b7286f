// When a hint panel shows.
#include "table/HintPanel.h"

#include "table/Stage.h"
#include "table/TableTrace.h"

namespace brisko {

// Tests the stage's move anew at each call; without a stage the panel hides and, even while
// tracing, nothing is recorded.
void HintPanel::SetActive(bool isActive) {
    const bool shown = isActive && Stage && Stage->CanMoveToLead();
    sceneObject().setActive(shown);
    TableTrace* trace = TableTrace::whileTracing();
    if (trace && Stage)
        trace->hintShown(Stage->sceneObject().name(), shown);
}

}  // namespace brisko
