// Tests of the verdict on a remote configuration's answer and of its once-per-repeat log, which
// the desktop's curl fetch and the browser's fetch share.
#include "engine/remote/RemoteAnswers.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "support/CaseName.h"

namespace engine {
namespace {

// {"K": "xxx..."} of exactly `bytes` bytes.
std::string objectOfLength(std::size_t bytes) {
    // The empty frame is 9 bytes, so 65536 bytes take 65527 letters. Asking for fewer than 9 would
    // wrap the unsigned subtraction around to a huge count.
    const std::string frame = R"({"K": ""})";
    return R"({"K": ")" + std::string(bytes - frame.size(), 'x') + R"("})";
}

struct AnswerCase {
    const char* name;
    std::optional<long> status;  // nothing: a file
    std::string body;
    RemoteAnswers::Kind kind;
    // Stays 0 for the kinds that carry no code; only the HttpStatus cases set it, to the status
    // itself.
    long code = 0;
};
// GoogleTest finds this by argument-dependent lookup and prints the name; otherwise a failing case
// would be shown as raw bytes.
void PrintTo(const AnswerCase& c, std::ostream* os) {
    *os << c.name;
}

class Answers : public ::testing::TestWithParam<AnswerCase> {};

TEST_P(Answers, AreJudgedByStatusLengthAndContent) {
    const AnswerCase& c = GetParam();
    const RemoteAnswers::Outcome outcome = RemoteAnswers::judge(c.status, c.body);
    EXPECT_EQ(outcome.kind, c.kind) << outcome.what;
    EXPECT_EQ(outcome.code, c.code);
    if (c.kind == RemoteAnswers::Good)
        EXPECT_TRUE(outcome.document.is_object());
    else
        EXPECT_TRUE(outcome.document.is_null()) << "nothing to deliver";
}

const std::string kObject = R"({"K": 7, "other": "x"})";

// The two cases at 64 KiB show that the limit itself still passes and one byte more does not. The
// 404, 302 and 500 cases carry a good object, so the status alone must refuse them. The names
// contain spaces, which GoogleTest does not allow in test names, so caseName supplies them in
// another form.
INSTANTIATE_TEST_SUITE_P(
    Remote, Answers,
    ::testing::Values(
        AnswerCase{"an object served", 200, kObject, RemoteAnswers::Good},
        AnswerCase{"an object in a file", std::nullopt, kObject, RemoteAnswers::Good},
        AnswerCase{"any 2xx status", 203, kObject, RemoteAnswers::Good},
        AnswerCase{"exactly 64 KiB", 200, objectOfLength(64 * 1024), RemoteAnswers::Good},
        AnswerCase{"one byte over 64 KiB", 200, objectOfLength(64 * 1024 + 1),
                   RemoteAnswers::TooLarge},
        AnswerCase{"not found", 404, kObject, RemoteAnswers::HttpStatus, 404},
        // The browser follows redirects itself: one that reaches here led nowhere.
        AnswerCase{"a redirect not followed", 302, kObject, RemoteAnswers::HttpStatus, 302},
        AnswerCase{"a server error", 500, kObject, RemoteAnswers::HttpStatus, 500},
        AnswerCase{"not JSON", 200, "K = 7", RemoteAnswers::NotJson},
        AnswerCase{"empty", 200, "", RemoteAnswers::NotJson},
        AnswerCase{"an array", 200, "[7]", RemoteAnswers::NotAnObject}),
    [](const auto& info) { return testing_support::caseName(info.param.name); });

TEST(RemoteAnswersTest, AGoodAnswerSaysHowManyValuesItBrings) {
    RemoteAnswers answers("https://example.test/remote.json");
    // The count is of the members at the top of the object, here K and other.
    const auto line = answers.lineFor(RemoteAnswers::judge(200, R"({"K": 7, "other": "x"})"));
    ASSERT_TRUE(line);
    EXPECT_EQ(*line,
              "remote configuration from https://example.test/remote.json: received 2 "
              "value(s)");
}

TEST(RemoteAnswersTest, ARepeatedOutcomeIsToldOnceUntilAnotherComesBetween) {
    // lineFor remembers the last outcome in this object, so the checks need one RemoteAnswers
    // throughout and depend on their order. The 404 is told again after the good answer because
    // only the outcome just before counts. The two unreachable outcomes differ in wording but
    // share code 7, so new wording alone does not make a new outcome.
    RemoteAnswers answers("https://example.test/remote.json");
    const auto notFound = RemoteAnswers::judge(404, "");
    const auto serverError = RemoteAnswers::judge(500, "");
    const auto good = RemoteAnswers::judge(200, "{}");
    EXPECT_TRUE(answers.lineFor(notFound));
    EXPECT_FALSE(answers.lineFor(notFound));
    EXPECT_TRUE(answers.lineFor(serverError)) << "another status is another outcome";
    EXPECT_TRUE(answers.lineFor(good));
    EXPECT_FALSE(answers.lineFor(good));
    EXPECT_TRUE(answers.lineFor(notFound));
    EXPECT_TRUE(answers.lineFor(RemoteAnswers::unreachable(7, "refused")));
    EXPECT_FALSE(answers.lineFor(RemoteAnswers::unreachable(7, "refused again")));
}

}  // namespace
}  // namespace engine
