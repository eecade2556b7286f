// The headless game: the real scene on the headless backend, driven by a script or the bot.
#pragma once

#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/Script.h"

namespace brisko {

class HeadlessGame {
  public:
    static constexpr int ExitDone = 0;
    static constexpr int ExitUsage = 2;
    static constexpr int ExitUntilTimedOut = 3;
    static constexpr int ExitScreenshotFailed = 4;
    static constexpr int ExitTraceFailed = 5;
    // Another copy of the game runs on the same data folder: two would lose each other's results.
    static constexpr int ExitDataFolderInUse = 6;

    // Runs the whole game as the options say and returns the exit code.
    static int run(const Options& options);
};

}  // namespace brisko
