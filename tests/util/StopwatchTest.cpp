// Tests of Stopwatch: unknown keys, the report format, and Stops that share one Start.
#include "util/Stopwatch.h"

#include <gtest/gtest.h>

#include <charconv>
#include <chrono>
#include <regex>
#include <string>
#include <thread>

#include "backend/headless/HeadlessBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "support/LogCapture.h"

namespace brisko {
namespace {

using testing_support::LogCapture;

const std::regex kReport(R"((.*):(\d+\.\d{5})s)");
constexpr std::chrono::milliseconds kWork{50};
// A sleep lasts at least as long as asked; the report rounds to float and to five decimals.
constexpr double kWorkSeconds = 0.0499;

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
    EXPECT_EQ(Stopwatch::Stop("never"), "NO KEY!");
#ifdef DEBUG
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
    std::this_thread::sleep_for(kWork);
    const double first = SecondsOf(Stopwatch::Stop("round"));
    std::this_thread::sleep_for(kWork);
    const double second = SecondsOf(Stopwatch::Stop("round"));
    EXPECT_GE(first, kWorkSeconds);
    EXPECT_GE(second, first + kWorkSeconds);
}

// Work inside one frame, where the frame's sampled clock stands still, and work timed across
// threads, as the loading thread does.
TEST_F(StopwatchTest, MeasuresWorkInsideOneFrameAndAcrossThreads) {
    LogCapture log;
    engine::HeadlessBackend backend;
    engine::Engine running(backend);
    running.step();
    const double frameClock = engine::Time::realTime();

    Stopwatch::Start("frame");
    std::this_thread::sleep_for(kWork);
    EXPECT_GE(SecondsOf(Stopwatch::Stop("frame")), kWorkSeconds);
    EXPECT_EQ(engine::Time::realTime(), frameClock);

    std::thread([] { Stopwatch::Start("load"); }).join();
    std::this_thread::sleep_for(kWork);
    std::string report;
    std::thread([&] { report = Stopwatch::Stop("load"); }).join();
    EXPECT_GE(SecondsOf(report), kWorkSeconds);
}

TEST_F(StopwatchTest, ResetForgetsEveryKey) {
    LogCapture log;
    Stopwatch::Start("round");
    Stopwatch::resetForTests();
    EXPECT_EQ(Stopwatch::Stop("round"), "NO KEY!");
}

}  // namespace
}  // namespace brisko
