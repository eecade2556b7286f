// The swipe receiver on a player stage: the direction of a drag chooses the lead.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/input/PointerEvents.h"

namespace brisko {

class Stage;

class SwipeManager : public engine::Component,
                     public engine::IBeginDragHandler,
                     public engine::IDragHandler,
                     public engine::IEndDragHandler {
  public:
    engine::Routine Start() override;
    void OnBeginDrag(engine::PointerEventData& event) override;
    void OnDrag(engine::PointerEventData& event) override;
    void OnEndDrag(engine::PointerEventData& event) override;

  private:
    engine::Ref<brisko::Stage> Stage;
};

}  // namespace brisko
