// The random generator of each engine, the class-wide names that draw from the running one, and
// sequences of their own seeded from it.
#pragma once

#include <cstdint>
#include <random>

namespace engine {

// One engine's generator. Draws are computed here, not by the standard distributions, so that a
// seed replays the same game on every standard library.
class RandomSource {
  public:
    // Seeded from the system's entropy.
    RandomSource();
    // An engine's generator at its start: seeded as the one that serves while no engine runs
    // (by the program's --seed), else from entropy.
    static RandomSource forNewEngine();

    int between(int minInclusive, int maxExclusive);
    float between(float minInclusive, float maxInclusive);
    void seed(std::uint64_t value);

    // Which seeding the generator follows: a number no other seeding in the process has, 0 for
    // one from entropy. A RandomSequence reseeds itself when it changes.
    std::uint64_t seeding() const { return seeding_; }
    std::uint64_t seedValue() const { return seedValue_; }

  private:
    std::mt19937_64 generator_;
    std::uint64_t seedValue_ = 0;
    std::uint64_t seeding_ = 0;
};

// The class-wide names the game calls: they draw from the running engine's RandomSource (see
// src/engine/core/CurrentEngine.cpp).
class Random {
  public:
    // A uniformly drawn integer from minInclusive to maxExclusive - 1; minInclusive when the
    // range is empty.
    static int between(int minInclusive, int maxExclusive);
    // A uniformly drawn float from minInclusive to maxInclusive.
    static float between(float minInclusive, float maxInclusive);
    // For reproducible runs; only the engine's owner seeds (from --seed), game code never does.
    // Given while no engine runs, it also seeds every engine made afterwards.
    static void seed(std::uint64_t value);
    // The running engine's generator; with none, the one that seeds the engines made next.
    static RandomSource& source();
};

// Draws of their own for one purpose, seeded from the running engine's seed and the sequence's
// salt: they leave Random's draws as they were, so that adding a user of random numbers (the
// character's voice picks) does not change the deals of a seeded game. Reseeds itself after
// every seeding it did not follow yet; unseeded engines give it a sequence from the system's
// entropy.
class RandomSequence {
  public:
    explicit RandomSequence(std::uint64_t salt) : salt_(salt) {}

    // As Random::between.
    int between(int minInclusive, int maxExclusive);

  private:
    std::mt19937_64& generator();

    std::uint64_t salt_;
    std::uint64_t seeding_ = 0;  // the seeding this sequence follows
    bool started_ = false;
    std::mt19937_64 generator_;
};

}  // namespace engine
