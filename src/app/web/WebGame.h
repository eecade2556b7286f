// The browser's game: the real scene on the page's canvas, for as long as the page lives.
#pragma once

#include <string>
#include <vector>

#include "app/CommandLine.h"

namespace brisko {

class WebGame {
  public:
    // The page's address parameters as a command line: `?seed=1&autoplay=1` is
    // `brisko --seed 1 --autoplay`; a flag is on at 1 and left out at any other value.
    static std::vector<std::string> commandLine(
        const std::vector<std::pair<std::string, std::string>>& parameters);

    // Starts the game as the options say and returns at once: the data folder is read back
    // from the browser's storage first, then the browser's display frames run the game until
    // the player quits. Everything it makes lives as long as the page.
    static void start(const Options& options);
};

}  // namespace brisko
