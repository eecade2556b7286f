// The swipe receiver on a player stage: the direction of a drag chooses the lead.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/input/PointerEvents.h"

namespace brisko {

class Stage;

class SwipeManager : public engine::Component,
                     public engine::DragBeginHandler,
                     public engine::DragHandler,
                     public engine::DragEndHandler {
  public:
    engine::Routine onStart() override;
    void onDragBegin(engine::PointerGesture& event) override;
    void onDrag(engine::PointerGesture& event) override;
    void onDragEnd(engine::PointerGesture& event) override;

  private:
    engine::Ref<brisko::Stage> Stage;
};

}  // namespace brisko
