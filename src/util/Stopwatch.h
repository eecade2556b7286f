// Stopwatch: named timers on the engine's real-time clock, reported to the development log.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace brisko {

// For finding where time goes during development: Start("load") ... Stop("load").
class Stopwatch {
  public:
    Stopwatch() = delete;

    // Restarting a key forgets its earlier start.
    static void Start(std::string_view key);
    // "key:0.12345s", seconds since the key's start, or "NO KEY!" for a key never started. Also
    // written to the development log. The start is kept, so further Stops measure from it too.
    static std::string Stop(std::string_view key);

    // The one reset point for tests, so that they do not see each other's keys.
    static void resetForTests();

  private:
    // Starts as float seconds: precise to about a millisecond after a few hours of play.
    static std::map<std::string, float, std::less<>> TmpTimes;
};

}  // namespace brisko
