// The desktop game: the real scene in an SDL window until the player quits.
#pragma once

#include "app/CommandLine.h"

namespace brisko {

class DesktopGame {
  public:
    static constexpr int ExitDone = 0;
    static constexpr int ExitNoWindow = 1;
    static constexpr int ExitScreenshotFailed = 4;

    // Runs the game as the options say (--data-dir, --assets, --seed, --frames, --screenshot,
    // --remote-config) and returns the exit code.
    static int run(const Options& options);
};

}  // namespace brisko
