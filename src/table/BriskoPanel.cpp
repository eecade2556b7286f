// A touch on a Brisko panel plays the Brisko move from the pile under it.
#include "table/BriskoPanel.h"

#include "table/CardsOwner.h"
#include "table/PlayTable.h"

namespace brisko {

void BriskoPanel::onPointerDown(engine::PointerGesture& /*event*/) {
    if (GameManager && CardsOwner)
        GameManager->OnTouchBrisko(*CardsOwner);
}

}  // namespace brisko
