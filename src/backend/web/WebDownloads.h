// Files of emscripten's file system offered to the player as downloads.
#pragma once

#include <string>

#include "engine/CaptureResult.h"
#include "render/SdlHandles.h"

namespace engine {

class WebDownloads {
  public:
    // Offers the file at `path` in emscripten's file system as a download named `name`
    // ("Brisko.png"); false, with a log line, when there is no such file or the page cannot
    // offer it. Page's thread only.
    static bool saveAs(const std::string& path, const std::string& name);

    // The share button's picture: written as a PNG to `path` (as every PNG the game writes),
    // offered as `name`, and `result` finished with whether both worked. Page's thread only.
    static void offerPicture(SDL_Surface* picture, const std::string& path, const std::string& name,
                             CaptureResult result);
};

}  // namespace engine
