// The backend's display: a draw list to the screen, and the frame on screen to a PNG file.
#pragma once

#include <string>

#include "engine/CaptureResult.h"
#include "engine/backend/DrawList.h"

namespace engine {

class Display {
  public:
    virtual ~Display() = default;
    // Whether every frame is shown. One that is not (the headless backend) is handed a list only
    // for the frames that are captured, which spares building it.
    virtual bool drawsEveryFrame() const { return true; }
    // Draws the frame's list (or keeps the last picture when nothing changed).
    virtual void render(const DrawList& list) = 0;
    // Writes the frame just rendered to a PNG file and finishes `result` once the file is whole
    // on disk, or failed (with a log line); a display that writes on a thread of its own
    // finishes it there, later.
    virtual void capture(const std::string& pngPath, CaptureResult result) = 0;
};

}  // namespace engine
