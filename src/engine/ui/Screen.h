// What the window shows: its shape, as the backend reports it, and the part of the canvas plane
// the game has it show.
#pragma once

#include "engine/platform.h"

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

  private:
    friend class Engine;
    static void reset() {
        outputWidth_ = 0;
        outputHeight_ = 0;
        shown_ = {};
    }
    static void resized(const ResizeEvent& size) {
        outputWidth_ = size.width;
        outputHeight_ = size.height;
    }

    static inline int outputWidth_ = 0;
    static inline int outputHeight_ = 0;
    static inline ShownArea shown_;
};

}  // namespace engine
