// Reading the headless script from a stream: a line at a time as it is asked for, each line
// within its limit, the line numbers of what it finds.
#include "app/Script.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <ostream>
#include <sstream>
#include <streambuf>
#include <string>
#include <variant>

namespace brisko {
namespace {

// The same line without end, handed out one at a time, counting what it handed out.
class EndlessLines : public std::streambuf {
  public:
    explicit EndlessLines(std::string line) : line_(std::move(line)) {}
    std::size_t handedOut() const { return handedOut_; }

  protected:
    // Called whenever the reader has used up the buffer. It offers the same line again, so the
    // stream never reports an end, and counts the whole line at once, before any of it is
    // consumed. line_ must not be empty, because its first character is the return value.
    int_type underflow() override {
        setg(line_.data(), line_.data(), line_.data() + line_.size());
        handedOut_ += line_.size();
        return traits_type::to_int_type(line_[0]);
    }

  private:
    std::string line_;
    std::size_t handedOut_ = 0;
};

TEST(ScriptReadingTest, AnEndlessStreamIsReadNoFurtherThanTheLineAskedFor) {
    EndlessLines lines("frames 0\n");
    std::istream in(&lines);
    Script script(in);
    // Enough steps that reading ahead in blocks would show in the count. With a stream that never
    // ends, a script that read everything first would not return at all.
    constexpr int asked = 10000;
    for (int i = 1; i <= asked; ++i) {
        const ScriptStep step = script.next();
        ASSERT_TRUE(std::holds_alternative<ScriptCommand>(step));
        // Lines are numbered from 1, and each step here takes exactly one line, so the number
        // equals the count of calls.
        ASSERT_EQ(std::get<ScriptCommand>(step).line, i);
    }
    // Exact because a refill happens only when a character past the last line end is wanted: 10000
    // lines of 9 bytes make 90000, and peeking one character beyond the last newline would already
    // give 90009.
    EXPECT_EQ(lines.handedOut(), std::string("frames 0\n").size() * asked);
}

struct LineCase {
    const char* name;
    std::string text;
    // In a case with an error, the commands before the bad line still count, as they are handed
    // out before it is reached.
    int commands;   // read before the end or the error
    int errorLine;  // 0: none
    const char* message;
};
void PrintTo(const LineCase& c, std::ostream* os) {
    *os << c.name;
}

// A remote line of exactly `bytes` bytes.
std::string remoteLineOf(std::size_t bytes) {
    // The fixed parts take 14 and 2 bytes, so a line of 1048576 bytes gets 1048560 x's. `bytes`
    // must be at least 16, or the unsigned subtraction wraps around to a huge length.
    const std::string start = "remote {\"K\": \"";
    const std::string end = "\"}";
    return start + std::string(bytes - start.size() - end.size(), 'x') + end;
}

class ScriptLines : public ::testing::TestWithParam<LineCase> {};

TEST_P(ScriptLines, AreReadWithinTheLimitAndBadOnesNamed) {
    const LineCase& c = GetParam();
    std::istringstream in(c.text);
    Script script(in);
    int commands = 0;
    ScriptStep step = script.next();
    // Stops at the first step that is no command, be it the end or an error, and keeps that step
    // for the checks below.
    for (; std::holds_alternative<ScriptCommand>(step); step = script.next())
        ++commands;
    EXPECT_EQ(commands, c.commands);
    if (c.errorLine == 0) {
        EXPECT_TRUE(std::holds_alternative<ScriptEnd>(step));
        return;
    }
    ASSERT_TRUE(std::holds_alternative<ScriptError>(step));
    EXPECT_EQ(std::get<ScriptError>(step).line, c.errorLine);
    EXPECT_NE(std::get<ScriptError>(step).message.find(c.message), std::string::npos)
        << std::get<ScriptError>(step).message;
    // The script does not resume with the line after a bad one.
    EXPECT_TRUE(std::holds_alternative<ScriptEnd>(script.next())) << "an error ends it";
}

// The expected messages below spell this number out, so a change of the limit has to change them
// too.
constexpr std::size_t kLimit = Script::kMaximumLineBytes;

INSTANTIATE_TEST_SUITE_P(
    Script, ScriptLines,
    ::testing::Values(LineCase{"ALastLineWithoutItsEnd", "frames 1\ndump", 2, 0, ""},
                      LineCase{"CommentsAndBlankLinesCount", "# one\n\n  \nframes 1\nfly\n", 1, 5,
                               "unknown command \"fly\""},
                      LineCase{"ARemoteLineOfExactlyTheLimit",
                               "frames 1\n" + remoteLineOf(kLimit) + "\n", 2, 0, ""},
                      LineCase{"ARemoteLineOneByteOver",
                               "frames 1\n" + remoteLineOf(kLimit + 1) + "\n", 1, 2,
                               "longer than 1048576 bytes, the most a line may have"},
                      LineCase{"NoLineEndAtAll", std::string(3 * kLimit, '\0'), 0, 1,
                               "longer than 1048576 bytes"},
                      LineCase{"ALongCommentIsALongLine",
                               "frames 1\n#" + std::string(kLimit, ' ') + "\n", 1, 2,
                               "longer than 1048576 bytes"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace brisko
