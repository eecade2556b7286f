// Handing a web address to the desktop's opener.
#pragma once

#include <string>

namespace engine {

// Starts the desktop's opener (xdg-open) with `url` as its only argument, without a shell;
// false (with a log line) when it cannot be started. Its failure to open the address is logged
// once it exits.
bool spawnUrlOpener(const std::string& url);

}  // namespace engine
