// What the window shows: its shape, as the backend reports it, and the part of the canvas plane
// the game has it show.
#pragma once

#include "engine/backend/DrawList.h"
#include "engine/backend/InputEvents.h"
#include "engine/ui/Event.h"

namespace engine {

// The class-wide names the game calls: each forwards to the running engine's own ScreenState
// (see src/engine/core/CurrentEngine.cpp); with no engine running, to a stand-in no engine sees.
class Screen {
  public:
    // The size of what the window shows, in output pixels; 0 x 0 until the backend says.
    static int outputWidth();
    static int outputHeight();
    // The area drawn into the window from the next render on (the reference canvas at first).
    static const ShownArea& shownArea();
    static void setShownArea(const ShownArea& area);
    // Invoked in the frame's event phase each time the shape changes. Listeners are plain
    // functions (an engine's end drops them all): one of a component checks its handle.
    static Event<>& shapeChanged();
};

}  // namespace engine
