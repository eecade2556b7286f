// The shared generator. Draws are computed here, not by the standard distributions, so that a
// seed replays the same game on every standard library.
#include "engine/core/Random.h"

namespace engine {

std::mt19937_64& Random::generator() {
    static std::mt19937_64 engine{std::random_device{}()};
    return engine;
}

void Random::seed(std::uint64_t value) {
    generator().seed(value);
}

int Random::between(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive)
        return minInclusive;
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) -
                                                 static_cast<std::int64_t>(minInclusive));
    // Rejection keeps the draw unbiased: values above the last whole multiple are drawn again.
    const std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    std::uint64_t value;
    do {
        value = generator()();
    } while (value >= limit);
    return static_cast<int>(static_cast<std::int64_t>(minInclusive) +
                            static_cast<std::int64_t>(value % span));
}

float Random::between(float minInclusive, float maxInclusive) {
    const double unit = static_cast<double>(generator()() >> 11) * 0x1.0p-53;
    return static_cast<float>(minInclusive + (maxInclusive - minInclusive) * unit);
}

}  // namespace engine
