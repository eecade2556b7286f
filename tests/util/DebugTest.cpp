// Tests of the development form of Debug and its macros: levels, text forms, timestamp, format.
// These are about the development form, whatever the rest of the build chose.
#ifndef DEBUG
#define DEBUG
#endif

#include "util/Debug.h"

#include <gtest/gtest.h>

#include <functional>
#include <regex>
#include <string>
#include <vector>

#include "support/LogCapture.h"

namespace brisko {
namespace {

using testing_support::LogCapture;

using engine::LogLevel;

// Checks what the logging macros write when DEBUG is defined. A test creates a LogCapture first,
// runs the macros, then reads level and text back from lines(). Info and warning texts are
// compared whole, while error texts carry a timestamp and go through kErrorLine, which yields the
// message behind it. Hand offers nothing but stream output, so it shows that a type of one's own
// can be logged through operator<<.
struct Hand {
    int cards;
    friend std::ostream& operator<<(std::ostream& out, const Hand& hand) {
        return out << hand.cards << " cards";
    }
};

// The prefix has a fixed width of 20 characters, date, space, time and a closing colon, with no
// space before the message. Group 1 is whatever follows, so a text ending in ":deck empty" gives
// "deck empty".
const std::regex kErrorLine(R"(\d{4}/\d{2}/\d{2} \d{2}:\d{2}:\d{2}:(.*))");

TEST(DebugTest, EachMacroWritesAtItsLevel) {
    LogCapture log;
    DEBUG_LOG("dealt");
    DEBUG_LOG_WARNING("deck low");
    DEBUG_LOG_ERROR("deck empty");
    DEBUG_LOG_FORMAT("{0} left", 3);
    ASSERT_EQ(log.lines().size(), 4u);
    EXPECT_EQ(log.lines()[0].level, LogLevel::Info);
    EXPECT_EQ(log.lines()[0].text, "dealt");
    EXPECT_EQ(log.lines()[1].level, LogLevel::Warning);
    EXPECT_EQ(log.lines()[1].text, "deck low");
    EXPECT_EQ(log.lines()[2].level, LogLevel::Error);
    std::smatch match;
    // `match` keeps iterators into the captured line, so that string must stay alive until
    // match[1] has been read.
    ASSERT_TRUE(std::regex_match(log.lines()[2].text, match, kErrorLine)) << log.lines()[2].text;
    EXPECT_EQ(match[1].str(), "deck empty");
    EXPECT_EQ(log.lines()[3].level, LogLevel::Info);
    EXPECT_EQ(log.lines()[3].text, "3 left");
}

TEST(DebugTest, MessagesOfEveryKindBecomeUtf8Text) {
    FastString builder(4);
    builder.Append(u"\u624b\u672d ").Append(5);
    // Each row defers its macro call in a lambda, so the call runs in the loop below while that
    // pass's own LogCapture exists. `builder` is captured by reference and must outlive the table.
    const std::vector<std::pair<std::function<void()>, std::string>> cases = {
        {[] { DEBUG_LOG(std::string_view("view")); }, "view"},
        {[] { DEBUG_LOG(std::string("string")); }, "string"},
        {[] {
             const char* pointer = "pointer";
             DEBUG_LOG(pointer);
         },
         "pointer"},
        {[] {
             // A null C string still writes a line, with empty text.
             const char* none = nullptr;
             DEBUG_LOG(none);
         },
         ""},
        {[] { DEBUG_LOG(std::u16string(u"\u65e5\u672c \U0001F0A1")); }, "\u65e5\u672c \U0001F0A1"},
        {[] { DEBUG_LOG(u"literal"); }, "literal"},
        {[&builder] { DEBUG_LOG(builder); }, "\u624b\u672d 5"},
        {[] { DEBUG_LOG(-12); }, "-12"},
        {[] { DEBUG_LOG(2.5f); }, "2.5"},
        {[] { DEBUG_LOG(true); }, "true"},
        {[] { DEBUG_LOG(Hand{7}); }, "7 cards"},
    };
    for (const auto& [logIt, expected] : cases) {
        SCOPED_TRACE(expected);
        LogCapture log;
        logIt();
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_EQ(log.lines()[0].level, LogLevel::Info);
        EXPECT_EQ(log.lines()[0].text, expected);
    }
}

TEST(DebugTest, ErrorsAndWarningsTakeEveryKindOfMessageToo) {
    LogCapture log;
    DEBUG_LOG_WARNING(std::u16string(u"\u8b66\u544a"));
    DEBUG_LOG_ERROR(404);
    ASSERT_EQ(log.lines().size(), 2u);
    EXPECT_EQ(log.lines()[0].text, "\u8b66\u544a");
    std::smatch match;
    ASSERT_TRUE(std::regex_match(log.lines()[1].text, match, kErrorLine)) << log.lines()[1].text;
    EXPECT_EQ(match[1].str(), "404");
}

TEST(DebugTest, ErrorKeepsTheMessageAsItIs) {
    LogCapture log;
    DEBUG_LOG_ERROR(" spaced: message ");
    ASSERT_EQ(log.lines().size(), 1u);
    std::smatch match;
    // The colon inside the message can't shift the split, because the pattern fixes the length of
    // the prefix. Both outer spaces must survive.
    ASSERT_TRUE(std::regex_match(log.lines()[0].text, match, kErrorLine)) << log.lines()[0].text;
    EXPECT_EQ(match[1].str(), " spaced: message ");
}

TEST(DebugTest, FormatFillsPlaceholdersByIndex) {
    // The arguments are "zero", 1 and 2.5f, so the valid indexes are 0 to 2. Doubled braces become
    // single ones: "{{{1}}}" reads as "{{", "{1}", "}}" and gives "{1}", whereas "{{0}}" gives a
    // literal "{0}" that is not filled afterwards. An index too large for an integer type must not
    // wrap round to a valid one.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"{0}", "zero"},
        {"{2}/{1}/{0}", "2.5/1/zero"},
        {"{0}{0} {1}{0}", "zerozero 1zero"},
        {"{{0}}", "{0}"},
        {"{{{1}}}", "{1}"},
        {"no placeholders", "no placeholders"},
        {"", ""},
        // Not placeholders: copied as they are.
        {"{3}", "{3}"},
        {"{0,5}", "{0,5}"},
        {"{0:F2}", "{0:F2}"},
        {"{x}", "{x}"},
        {"{}", "{}"},
        {"a{", "a{"},
        {"{1", "{1"},
        {"}b", "}b"},
        {"{99999999999999999999999}", "{99999999999999999999999}"},
    };
    for (const auto& [format, expected] : cases) {
        SCOPED_TRACE(format);
        LogCapture log;
        DEBUG_LOG_FORMAT(format, "zero", 1, 2.5f);
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_EQ(log.lines()[0].level, LogLevel::Info);
        EXPECT_EQ(log.lines()[0].text, expected);
    }
}

TEST(DebugTest, FormatTakesEveryKindOfArgument) {
    FastString builder(4);
    builder.Append(u"\u738b");
    LogCapture log;
    DEBUG_LOG_FORMAT("{0}|{1}|{2}|{3}", std::u16string(u"\u5973\u738b"), builder, Hand{2}, -1);
    // With no arguments even index 0 is out of range, so the placeholder stays.
    DEBUG_LOG_FORMAT("{0}");
    ASSERT_EQ(log.lines().size(), 2u);
    EXPECT_EQ(log.lines()[0].text, "\u5973\u738b|\u738b|2 cards|-1");
    EXPECT_EQ(log.lines()[1].text, "{0}");
}

TEST(DebugTest, ArgumentsAreEvaluatedInDevelopmentBuilds) {
    LogCapture log;
    int calls = 0;
    const auto next = [&calls] { return ++calls; };
    DEBUG_LOG(next());
    DEBUG_LOG_WARNING(next());
    DEBUG_LOG_ERROR(next());
    DEBUG_LOG_FORMAT("{0}", next());
    // Four macros and four calls: a macro that expanded its argument twice would push the count
    // higher.
    EXPECT_EQ(calls, 4);
    ASSERT_EQ(log.lines().size(), 4u);
    EXPECT_EQ(log.lines()[0].text, "1");
    EXPECT_EQ(log.lines()[3].text, "4");
}

}  // namespace
}  // namespace brisko
