// The one reset point of the process-wide state that tests and measurements touch.
#pragma once

#include <cstdint>
#include <filesystem>

namespace brisko {

// Points stored data at `dataFolder` (empty: the default folder), forgets every class-wide table
// that is built on first use (stored settings, the remote values and their subscribers, the level
// record, the voice clips, the stopwatch's keys) and seeds the random generator. Tests and
// benchmarks only: the game never calls it.
void resetProcessForTests(const std::filesystem::path& dataFolder, std::uint64_t seed);

}  // namespace brisko
