// Tests of the release form of the DEBUG_LOG macros: nothing evaluated, nothing logged.
// This file stands for a release build whatever the rest of the build chose.
#undef DEBUG

#include <gtest/gtest.h>

#include "support/LogCapture.h"
#include "util/Debug.h"

namespace brisko {
namespace {

using testing_support::LogCapture;

TEST(DebugReleaseTest, ArgumentsAreNotEvaluatedAndNothingIsLogged) {
    LogCapture log;
    int calls = 0;
    const auto next = [&calls] { return ++calls; };
    DEBUG_LOG(next());
    DEBUG_LOG_WARNING(next());
    DEBUG_LOG_ERROR(next());
    DEBUG_LOG_FORMAT("{0} {1}", next(), next());
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(log.lines().empty());
}

TEST(DebugReleaseTest, NamesUsedOnlyInLogsStillCountAsUsed) {
    // Compiling under -Werror is the check: these would otherwise be unused.
    LogCapture log;
    const int onlyLogged = 3;
    const std::string alsoOnlyLogged = "trump";
    DEBUG_LOG(onlyLogged);
    DEBUG_LOG_FORMAT("{0}", alsoOnlyLogged);
    EXPECT_TRUE(log.lines().empty());
}

}  // namespace
}  // namespace brisko
