// Tests of the random draws: seeded replays, and sequences of their own that leave the shared
// draws as they were.
#include "engine/core/Random.h"

#include <gtest/gtest.h>

#include <vector>

using engine::Random;
using engine::RandomSequence;

namespace {

// With a sequence given, one of its draws comes before each shared draw and its result is dropped.
// Only the shared draws are returned, so two runs can be compared directly.
std::vector<int> sharedDraws(int count, RandomSequence* interleaved = nullptr) {
    std::vector<int> draws;
    for (int i = 0; i < count; ++i) {
        if (interleaved)
            interleaved->between(0, 47);
        draws.push_back(Random::between(0, 1000));
    }
    return draws;
}

std::vector<int> sequenceDraws(RandomSequence& sequence, int count) {
    std::vector<int> draws;
    for (int i = 0; i < count; ++i)
        draws.push_back(sequence.between(0, 1000));
    return draws;
}

TEST(RandomSequenceTest, ItsDrawsLeaveTheSharedDrawsAsTheyWere) {
    Random::seed(42);
    const auto alone = sharedDraws(20);
    RandomSequence voice(1);
    // The same seed puts the shared draws back at their start. If voice took its numbers from
    // them, the second list would slip out of step with the first.
    Random::seed(42);
    EXPECT_EQ(sharedDraws(20, &voice), alone);
}

TEST(RandomSequenceTest, TheSameSeedReplaysItAndAnotherSaltOrSeedDrawsOtherwise) {
    RandomSequence a(1);
    RandomSequence b(2);
    Random::seed(7);
    const auto first = sequenceDraws(a, 20);
    const auto other = sequenceDraws(b, 20);
    // The sequence object is kept and only the shared seed is set again, so the equality below
    // shows that an existing sequence follows a reseeding.
    Random::seed(7);
    EXPECT_EQ(sequenceDraws(a, 20), first) << "a reseeding starts the sequence again";
    EXPECT_NE(other, first);
    Random::seed(8);
    EXPECT_NE(sequenceDraws(a, 20), first);
}

TEST(RandomSequenceTest, DrawsStayInTheirRangeAndAnEmptyRangeGivesItsStart) {
    Random::seed(3);
    RandomSequence sequence(9);
    std::vector<int> seen(3, 0);
    for (int i = 0; i < 300; ++i) {
        const int value = sequence.between(4, 7);
        // Both bounds are asserted before the value is used as an index: 4, 5 and 6 map to 0, 1
        // and 2, and the upper bound 7 is excluded.
        ASSERT_GE(value, 4);
        ASSERT_LT(value, 7);
        ++seen[static_cast<std::size_t>(value - 4)];
    }
    // 300 draws over three values average 100 each. The fixed seed makes the counts the same in
    // every run, so the limit of 50 does not fail by chance.
    for (int count : seen)
        EXPECT_GT(count, 50);
    EXPECT_EQ(sequence.between(5, 5), 5);
    // A reversed range counts as empty too and gives its first argument.
    EXPECT_EQ(sequence.between(5, 2), 5);
}

}  // namespace
