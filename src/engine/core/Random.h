// The one random generator of the program, and sequences of their own seeded from it.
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
    friend class RandomSequence;
    static std::mt19937_64& generator();

    static inline std::uint64_t seedValue_ = 0;
    static inline std::uint64_t seedings_ = 0;  // how often seed() was called
};

// Draws of their own for one purpose, seeded from the program's seed and the sequence's salt:
// they leave Random's draws as they were, so that adding a user of random numbers (the
// character's voice picks) does not change the deals of a seeded game. Reseeds itself after
// every Random::seed; unseeded programs get a sequence from the system's entropy.
class RandomSequence {
  public:
    explicit RandomSequence(std::uint64_t salt) : salt_(salt) {}

    // As Random::between.
    int between(int minInclusive, int maxExclusive);

  private:
    std::mt19937_64& generator();

    std::uint64_t salt_;
    std::uint64_t seeding_ = 0;  // the Random seeding this sequence follows
    bool started_ = false;
    std::mt19937_64 generator_;
};

}  // namespace engine
