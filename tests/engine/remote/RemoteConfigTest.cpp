// Tests of RemoteConfig: typed reads with their fallbacks, whole-document updates, subscribers.
#include "engine/remote/RemoteConfig.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "support/LogCapture.h"

namespace engine {
namespace {

// Exercises RemoteConfig through its static calls: a document is delivered, typed reads then give
// its value or the caller's fallback, and subscribers are called back. That state outlives a
// single test, so the fixture resets it on both sides of each one. One group runs a table of
// single-key documents through the integer and float reads; the others deliver several documents
// in a row and look at what the last one left behind.
class RemoteConfigTest : public ::testing::Test {
  protected:
    void SetUp() override { RemoteConfig::resetForTests(); }
    void TearDown() override { RemoteConfig::resetForTests(); }
};

struct ReadCase {
    const char* name;
    const char* document;
    int asInt;      // read of "K" with fallback -7
    float asFloat;  // read of "K" with fallback -7.5
};
void PrintTo(const ReadCase& c, std::ostream* os) {
    *os << c.name;
}

// Takes the parameter through WithParamInterface, because TestWithParam would bring in a second
// ::testing::Test base beside the fixture's.
class RemoteReads : public RemoteConfigTest, public ::testing::WithParamInterface<ReadCase> {};

TEST_P(RemoteReads, GiveTheValueOrTheFallback) {
    const ReadCase& c = GetParam();
    RemoteConfig::deliver(nlohmann::json::parse(c.document));
    // No document in the table holds -7 or -7.5, so getting one of them back proves that the
    // fallback was used.
    EXPECT_EQ(RemoteConfig::getInt("K", -7), c.asInt);
    EXPECT_EQ(RemoteConfig::getFloat("K", -7.5f), c.asFloat);
}

// Reads do not convert or clamp: 2.5 is no int, and 2147483648 is one past the largest int, so
// both give -7, while the float read accepts them. 1e39 lies beyond the largest float, about
// 3.4e38, so both reads fall back.
INSTANTIATE_TEST_SUITE_P(
    Remote, RemoteReads,
    ::testing::Values(ReadCase{"Integer", R"({"K": 42})", 42, 42.0f},
                      ReadCase{"Negative", R"({"K": -3})", -3, -3.0f},
                      ReadCase{"Fraction", R"({"K": 2.5})", -7, 2.5f},
                      ReadCase{"Missing", R"({"other": 1})", -7, -7.5f},
                      ReadCase{"Text", R"({"K": "42"})", -7, -7.5f},
                      ReadCase{"Boolean", R"({"K": true})", -7, -7.5f},
                      ReadCase{"Null", R"({"K": null})", -7, -7.5f},
                      ReadCase{"Array", R"({"K": [1]})", -7, -7.5f},
                      ReadCase{"LargestInt", R"({"K": 2147483647})", 2147483647, 2147483647.0f},
                      ReadCase{"BeyondInt", R"({"K": 2147483648})", -7, 2147483648.0f},
                      ReadCase{"BelowInt", R"({"K": -2147483649})", -7, -2147483649.0f},
                      ReadCase{"BeyondFloat", R"({"K": 1e39})", -7, -7.5f},
                      ReadCase{"LargestFloat", R"({"K": 3.4028234663852886e38})", -7,
                               3.4028234663852886e38f}),
    [](const auto& info) { return info.param.name; });

TEST_F(RemoteConfigTest, AKeyMissingFromALaterUpdateReadsAsItsFallbackAgain) {
    RemoteConfig::deliver({{"SECONDS_TO_SLEEP", 30}, {"OTHER", 1}});
    EXPECT_EQ(RemoteConfig::getInt("SECONDS_TO_SLEEP", 99), 30);
    // The second document replaces the first instead of merging into it, so the 30 is gone and the
    // fallback 99 shows.
    RemoteConfig::deliver({{"OTHER", 2}});
    EXPECT_EQ(RemoteConfig::getInt("SECONDS_TO_SLEEP", 99), 99);
    EXPECT_EQ(RemoteConfig::getInt("OTHER", 0), 2);
}

TEST_F(RemoteConfigTest, SubscribersHearEachUpdateInOrderWhileTheirOwnerLives) {
    std::vector<std::string> heard;
    // The bool's value plays no part; the pointer only marks how long a subscription lasts.
    auto first = std::make_shared<const bool>(true);
    auto second = std::make_shared<const bool>(true);
    RemoteConfig::subscribe(first, [&] { heard.push_back("first"); });
    RemoteConfig::subscribe(
        second, [&] { heard.push_back("second:" + std::to_string(RemoteConfig::getInt("N", 0))); });
    RemoteConfig::deliver({{"N", 1}});
    // Drops the last owner the test holds. If the subscription kept it alive, "first" would be
    // heard again for the second update.
    first.reset();
    RemoteConfig::deliver({{"N", 2}});
    EXPECT_EQ(heard, (std::vector<std::string>{"first", "second:1", "second:2"}));
}

TEST_F(RemoteConfigTest, ADocumentThatIsNotAnObjectChangesNothingAndIsReported) {
    testing_support::LogCapture log;
    int updates = 0;
    auto owner = std::make_shared<const bool>(true);
    RemoteConfig::subscribe(owner, [&] { ++updates; });
    RemoteConfig::deliver({{"N", 5}});
    // Built with array() on purpose: a braced list of string-and-value pairs, as in the line
    // above, becomes an object.
    RemoteConfig::deliver(nlohmann::json::array({1, 2}));
    // The array neither calls the subscriber nor clears N, so the count stays 1 and the 5
    // survives.
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(RemoteConfig::getInt("N", 0), 5);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].level, LogLevel::Warning);
}

}  // namespace
}  // namespace engine
