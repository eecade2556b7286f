// Tests of Stopwatch: unknown keys, the report format, and Stops that share one Start.
#include "util/Stopwatch.h"

#include <gtest/gtest.h>

#include <charconv>
#include <regex>
#include <string>

#include "support/LogCapture.h"

namespace brisko {
namespace {

using testing_support::LogCapture;

// Drives Stopwatch through Start and Stop and judges the returned text; DEBUG builds also compare
// it with the log. The keys outlive a single test, so the fixture resets them before and after
// each one. This pattern splits a report into key and seconds. Its first group is greedy, so
// "a:b:0.00001s" splits at the last colon, giving "a:b" and "0.00001".
const std::regex kReport(R"((.*):(\d+\.\d{5})s)");

// Gives -1.0 for a malformed report, after recording a failure that does not stop the test.
double SecondsOf(const std::string& report) {
    std::smatch match;
    if (!std::regex_match(report, match, kReport)) {
        ADD_FAILURE() << "not a report: " << report;
        return -1.0;
    }
    const std::string digits = match[2].str();
    double seconds = -1.0;
    std::from_chars(digits.data(), digits.data() + digits.size(), seconds);
    return seconds;
}

class StopwatchTest : public ::testing::Test {
  protected:
    void SetUp() override { Stopwatch::resetForTests(); }
    void TearDown() override { Stopwatch::resetForTests(); }
};

TEST_F(StopwatchTest, StopOfAKeyNeverStartedSaysSo) {
    LogCapture log;
    EXPECT_EQ(Stopwatch::Stop("never"), "NO KEY!");
    Stopwatch::Start("other");
    // Asked again with another key running, so the miss does not depend on an empty table.
    EXPECT_EQ(Stopwatch::Stop("never"), "NO KEY!");
#ifdef DEBUG
    // One line per failed Stop and none from Start; an ASSERT, because the next lines index the
    // vector.
    ASSERT_EQ(log.lines().size(), 2u);
    EXPECT_EQ(log.lines()[0].level, engine::LogLevel::Info);
    EXPECT_EQ(log.lines()[0].text, "NO KEY!");
#endif
}

TEST_F(StopwatchTest, ReportIsKeyColonSecondsWithFiveDecimals) {
    LogCapture log;
    for (const std::string key : {"deal", "\u914d\u308b", "a:b"}) {
        SCOPED_TRACE(key);
        Stopwatch::Start(key);
        const std::string report = Stopwatch::Stop(key);
        std::smatch match;
        ASSERT_TRUE(std::regex_match(report, match, kReport)) << report;
        EXPECT_EQ(match[1].str(), key);
#ifdef DEBUG
        ASSERT_FALSE(log.lines().empty());
        EXPECT_EQ(log.lines().back().text, report);
#endif
    }
}

TEST_F(StopwatchTest, LaterStopsMeasureFromTheSameStart) {
    LogCapture log;
    Stopwatch::Start("round");
    const double first = SecondsOf(Stopwatch::Stop("round"));
    const double second = SecondsOf(Stopwatch::Stop("round"));
    EXPECT_GE(first, 0.0);
    // Equality is allowed: with five decimals, two quick Stops can print the same time.
    EXPECT_GE(second, first);
}

TEST_F(StopwatchTest, ResetForgetsEveryKey) {
    LogCapture log;
    Stopwatch::Start("round");
    Stopwatch::resetForTests();
    EXPECT_EQ(Stopwatch::Stop("round"), "NO KEY!");
}

}  // namespace
}  // namespace brisko
