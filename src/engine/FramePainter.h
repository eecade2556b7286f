// Drawing a frame's list into a picture file without a screen, for backends that have none.
#pragma once

#include <string>

#include "engine/backend/DrawList.h"

namespace engine {

// Lets the headless backend answer capture(): it keeps the last list and has it painted.
class FramePainter {
  public:
    virtual ~FramePainter() = default;
    // Paints all of `list`'s shown area and writes it to `pngPath` as a PNG; false
    // (with a log line) when it cannot.
    virtual bool paintToPng(const DrawList& list, const std::string& pngPath) = 0;
};

}  // namespace engine
