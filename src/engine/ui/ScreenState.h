// One engine's window shape, as the backend reports it, and the part of the canvas plane shown.
#pragma once

#include "engine/backend/DrawList.h"
#include "engine/backend/InputEvents.h"
#include "engine/ui/Event.h"

namespace engine {

// Read and set by game code on the main thread; the shape is written only by the owning
// engine's frame loop, from the backend's resize events.
class ScreenState {
  public:
    int outputWidth() const { return outputWidth_; }
    int outputHeight() const { return outputHeight_; }
    const ShownArea& shownArea() const { return shown_; }
    void setShownArea(const ShownArea& area) { shown_ = area; }
    Event<>& shapeChanged() { return shapeChanged_; }

  private:
    friend class Engine;
    void resized(const ResizeEvent& size) {
        if (size.width == outputWidth_ && size.height == outputHeight_)
            return;
        outputWidth_ = size.width;
        outputHeight_ = size.height;
        shapeChanged_.invoke();
    }

    int outputWidth_ = 0;
    int outputHeight_ = 0;
    ShownArea shown_;
    Event<> shapeChanged_;
};

}  // namespace engine
