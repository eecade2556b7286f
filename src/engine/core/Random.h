// The one random generator of the program.
#pragma once

#include <cstdint>
#include <random>

namespace engine {

class Random {
  public:
    // A uniformly drawn integer from minInclusive to maxExclusive - 1; minInclusive when the
    // range is empty.
    static int between(int minInclusive, int maxExclusive);
    // A uniformly drawn float from minInclusive to maxInclusive.
    static float between(float minInclusive, float maxInclusive);
    // For reproducible runs; only the engine seeds (from --seed), game code never does.
    static void seed(std::uint64_t value);

  private:
    static std::mt19937_64& generator();
};

}  // namespace engine
