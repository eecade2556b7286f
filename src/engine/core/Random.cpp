// The engines' generators and the sequences of their own. Draws are computed here, not by the
// standard distributions, so that a seed replays the same game on every standard library.
#include "engine/core/Random.h"

#include <atomic>

namespace engine {
namespace {

int drawBetween(std::mt19937_64& generator, int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive)
        return minInclusive;
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) -
                                                 static_cast<std::int64_t>(minInclusive));
    // Rejection keeps the draw unbiased: values above the last whole multiple are drawn again.
    const std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    std::uint64_t value;
    do {
        value = generator();
    } while (value >= limit);
    return static_cast<int>(static_cast<std::int64_t>(minInclusive) +
                            static_cast<std::int64_t>(value % span));
}

// Seedings are numbered across all generators, so that a sequence never mistakes another
// engine's seeding for the one it follows.
std::uint64_t newSeeding() {
    static std::atomic<std::uint64_t> last{0};
    return ++last;
}

}  // namespace

RandomSource::RandomSource() : generator_(std::random_device{}()) {}

void RandomSource::seed(std::uint64_t value) {
    generator_.seed(value);
    seedValue_ = value;
    seeding_ = newSeeding();
}

int RandomSource::between(int minInclusive, int maxExclusive) {
    return drawBetween(generator_, minInclusive, maxExclusive);
}

float RandomSource::between(float minInclusive, float maxInclusive) {
    const double unit = static_cast<double>(generator_() >> 11) * 0x1.0p-53;
    return static_cast<float>(minInclusive + (maxInclusive - minInclusive) * unit);
}

std::mt19937_64& RandomSequence::generator() {
    const RandomSource& source = Random::source();
    if (started_ && seeding_ == source.seeding())
        return generator_;
    started_ = true;
    seeding_ = source.seeding();
    if (seeding_ == 0) {
        generator_.seed(std::random_device{}());
        return generator_;
    }
    const std::uint64_t seed = source.seedValue();
    std::seed_seq mixed{static_cast<std::uint32_t>(seed), static_cast<std::uint32_t>(seed >> 32),
                        static_cast<std::uint32_t>(salt_), static_cast<std::uint32_t>(salt_ >> 32)};
    generator_.seed(mixed);
    return generator_;
}

int RandomSequence::between(int minInclusive, int maxExclusive) {
    return drawBetween(generator(), minInclusive, maxExclusive);
}

}  // namespace engine
