// The one reset point of the process-wide state that tests and measurements touch.
#pragma once

#include <cstdint>
#include <filesystem>

namespace brisko {

// Points stored data at `dataFolder` (empty: the default folder), forgets the game's class-wide
// tables that are built on first use (the level record, the banner, the voice clips, the
// stopwatch's keys) and seeds the running engine's random generator (with none running, the one
// every engine made next starts from). The engine's own state (time, screen, stored settings,
// random draws, remote values) needs no reset: each engine starts with its own. Tests and
// benchmarks only: the game never calls it.
void resetProcessForTests(const std::filesystem::path& dataFolder, std::uint64_t seed);

}  // namespace brisko
