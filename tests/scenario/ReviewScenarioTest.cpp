// The review request in the headless game: its week on the script's wall clock, its answers in
// the trace and the stored settings, and what a dismissed dialog or a bad stored date leads to.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "support/HeadlessRun.h"

using testing_support::runHeadless;
using testing_support::TempDir;

namespace {

const char* const Key = "DateTimeLastReviewRequestKey";
// The headless clock's start, 2026-01-01 00:00:00 UTC, as a local date (its UTC ticks, kind 2).
const char* const Launch = "-8584343812854775808";
const char* const Never = "3155378975999999999";
// Back from the background: the check, then the dialog's 0.2 s opening.
const std::string Resume = "pause\nresume\nframes 15\n";
const std::string NoDialog = "no pile or active object named \"ReviewLaterButton\"";

std::vector<std::string> answers(const testing_support::HeadlessResult& run) {
    std::vector<std::string> found;
    for (const auto& e : run.ofType("dialog")) {
        EXPECT_EQ(e["mode"], "Review");
        found.push_back(e["answer"]);
    }
    return found;
}

TEST(ReviewScenarioTest, NothingAfterSixDaysTwentyThreeHoursTheDialogAfterSeven) {
    TempDir early, due;
    const auto waiting = runHeadless(
        early.path(), "frames 2\nclock +601200\n" + Resume + "click ReviewLaterButton\n");
    EXPECT_EQ(waiting.exitCode, 2);
    EXPECT_NE(waiting.errors.find(NoDialog), std::string::npos) << waiting.errors;

    const auto asked = runHeadless(due.path(), "frames 2\nclock +604800\n" + Resume +
                                                   "click ReviewLaterButton\nframes 15\ndump\n");
    ASSERT_EQ(asked.exitCode, 0) << asked.errors;
    EXPECT_EQ(answers(asked), std::vector<std::string>{"ReviewLater"});
    const std::string stamped = asked.ofType("state").at(0)["settings"][Key];
    EXPECT_NE(stamped, Launch) << "later stamps the time of the answer";
    EXPECT_EQ(stamped.front(), '-');
}

// "Yes" stores the latest date and asks for the store page; no request comes again, even a
// century later.
TEST(ReviewScenarioTest, YesOpensTheStorePageAndEndsTheRequests) {
    TempDir data;
    const auto run = runHeadless(data.path(), "clock +604800\n" + Resume +
                                                  "click ReviewYesButton\nframes 15\ndump\n"
                                                  "clock +3155760000\n" +
                                                  Resume + "click ReviewLaterButton\n");
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.errors.find(NoDialog), std::string::npos) << run.errors;
    EXPECT_EQ(answers(run), std::vector<std::string>{"ReviewYes"});
    const auto opened = run.ofType("open_url");
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0]["url"], BRISKO_ANDROID_APP_URL);
    EXPECT_EQ(opened[0]["frame"], run.ofType("dialog").at(0)["frame"]) << "from the callback";
    EXPECT_EQ(run.ofType("state").at(0)["settings"][Key], Never);
}

// Dismissed with the back key, then closed by going to the background: the date stays, and each
// return to the foreground asks again.
TEST(ReviewScenarioTest, ADismissedDialogAsksAgainAtTheNextResume) {
    TempDir data;
    const auto run =
        runHeadless(data.path(), "clock +604800\n" + Resume + "key back\nframes 15\ndump\n" +
                                     Resume + "frames 15\n" + Resume + "dump\n" +
                                     "click ReviewLaterButton\nframes 15\n");
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_EQ(answers(run), (std::vector<std::string>{"None", "None", "ReviewLater"}));
    const auto states = run.ofType("state");
    ASSERT_EQ(states.size(), 2u);
    EXPECT_EQ(states[0]["settings"][Key], Launch);
    EXPECT_EQ(states[1]["settings"][Key], Launch);
}

TEST(ReviewScenarioTest, AStoredDateThatIsNoDateDoesNothingAndIsKept) {
    TempDir data;
    std::ofstream(data.path() / "settings.json") << R"({"DateTimeLastReviewRequestKey": "12x"})";
    const auto run =
        runHeadless(data.path(), "clock +2592000\n" + Resume + "dump\nclick ReviewLaterButton\n");
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.errors.find(NoDialog), std::string::npos) << run.errors;
    EXPECT_NE(run.errors.find("DateTimeLastReviewRequestKey \"12x\" is not a date"),
              std::string::npos)
        << run.errors;
    EXPECT_EQ(run.ofType("state").at(0)["settings"][Key], "12x");
    std::ifstream file(data.path() / "settings.json");
    const std::string kept{std::istreambuf_iterator<char>(file), {}};
    EXPECT_NE(kept.find("\"12x\""), std::string::npos) << kept;
}

// The keyboard: Return with nothing focused answers the safe "later"; Tab moves a visible focus
// over the three review buttons only, and Return then presses the focused one.
TEST(ReviewScenarioTest, ReturnAnswersLaterAndTabFocusesTheReviewButtons) {
    TempDir byDefault, byFocus;
    const auto later =
        runHeadless(byDefault.path(), "clock +604800\n" + Resume + "key enter\nframes 15\n");
    ASSERT_EQ(later.exitCode, 0) << later.errors;
    EXPECT_EQ(answers(later), std::vector<std::string>{"ReviewLater"});

    const auto focused = runHeadless(byFocus.path(), "clock +604800\n" + Resume +
                                                         "key tab\nkey tab\nkey tab\nkey enter\n"
                                                         "frames 15\n");
    ASSERT_EQ(focused.exitCode, 0) << focused.errors;
    std::vector<std::string> visited;
    for (const auto& e : focused.ofType("focus"))
        visited.push_back(e["object"].is_null() ? "null" : std::string(e["object"]));
    ASSERT_GE(visited.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(visited.begin(), visited.begin() + 3),
              (std::vector<std::string>{"BackButton", "ReviewYesButton", "ReviewLaterButton"}));
    EXPECT_EQ(answers(focused), std::vector<std::string>{"ReviewLater"});
}

}  // namespace
