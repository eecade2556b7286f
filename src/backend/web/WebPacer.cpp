// The page's performance clock as the game's.
#include "backend/web/WebPacer.h"

#include <emscripten/emscripten.h>

namespace engine {

WebPacer::WebPacer() : origin_(emscripten_get_now() / 1000.0) {}

double WebPacer::now() const {
    return emscripten_get_now() / 1000.0 - origin_;
}

std::chrono::system_clock::time_point WebPacer::wallClock() const {
    return std::chrono::system_clock::now();
}

}  // namespace engine
