// What the window shows: its shape, as the backend reports it, and the part of the canvas plane
// the game has it show.
#pragma once

#include "engine/backend/DrawList.h"
#include "engine/backend/InputEvents.h"
#include "engine/ui/Event.h"

namespace engine {

// Read and set by game code on the main thread; the shape is written only by the engine's
// frame loop, from the backend's resize events.
class Screen {
  public:
    // The size of what the window shows, in output pixels; 0 x 0 until the backend says.
    static int outputWidth() { return outputWidth_; }
    static int outputHeight() { return outputHeight_; }
    // The area drawn into the window from the next render on (the reference canvas at first).
    static const ShownArea& shownArea() { return shown_; }
    static void setShownArea(const ShownArea& area) { shown_ = area; }
    // Invoked in the frame's event phase each time the shape changes. Listeners are plain
    // functions (an engine's end drops them all): one of a component checks its handle.
    static Event<>& shapeChanged() { return shapeChanged_; }

  private:
    friend class Engine;
    static void reset() {
        outputWidth_ = 0;
        outputHeight_ = 0;
        shown_ = {};
        shapeChanged_.removeAllListeners();
    }
    static void resized(const ResizeEvent& size) {
        if (size.width == outputWidth_ && size.height == outputHeight_)
            return;
        outputWidth_ = size.width;
        outputHeight_ = size.height;
        shapeChanged_.invoke();
    }

    static inline int outputWidth_ = 0;
    static inline int outputHeight_ = 0;
    static inline ShownArea shown_;
    static inline Event<> shapeChanged_;
};

}  // namespace engine
