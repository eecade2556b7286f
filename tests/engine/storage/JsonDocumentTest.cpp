// Tests of the JSON documents' parse: the nesting limit and the failures it reports.
#include "engine/storage/JsonDocument.h"

#include <gtest/gtest.h>

#include <string>

namespace engine {
namespace {

// Checks the two JSON parsers, one sorting keys and one keeping their order, mainly on how deep a
// text may nest. The two helpers build texts of an exact depth, and each table case goes through
// both parsers, which must agree. A refusal gives no value and fills the failure string; a success
// leaves that string empty. The inner text is placed in the middle, so arrays around objects add
// up their levels.
std::string nestedArrays(int levels, const std::string& inside = "") {
    return std::string(static_cast<std::size_t>(levels), '[') + inside +
           std::string(static_cast<std::size_t>(levels), ']');
}

// The 0 in the middle is no level of its own: nestedObjects(2) gives {"k":{"k":0}}, two levels.
std::string nestedObjects(int levels) {
    std::string text;
    for (int i = 0; i < levels; ++i)
        text += "{\"k\":";
    return text + "0" + std::string(static_cast<std::size_t>(levels), '}');
}

TEST(JsonDocumentTest, NestingIsLimitedTo64Levels) {
    struct Case {
        const char* name;
        std::string text;
        bool accepted;
    };
    // Arrays and objects share one count, so 32 + 32 passes and 33 + 32 does not. Brackets inside
    // strings do not count, even after an escaped quote. In the last case one opener and four
    // closers would take a plain counter to -3, and the 65 arrays after them would reach only 62.
    const Case cases[] = {
        {"a number", "3", true},
        {"64 arrays", nestedArrays(64), true},
        {"65 arrays", nestedArrays(65), false},
        {"100,000 arrays", nestedArrays(100000), false},
        {"100,000 arrays left open", std::string(100000, '['), false},
        {"64 levels of arrays and objects", nestedArrays(32, nestedObjects(32)), true},
        {"65 levels of arrays and objects", nestedArrays(33, nestedObjects(32)), false},
        {"brackets inside a string",
         R"({"text": "[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[["})",
         true},
        {"an escaped quote does not end the string", "[\"\\\"" + std::string(80, '[') + "\"]",
         true},
        {"closers after the end do not lower the count", "[]]]]" + nestedArrays(65), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string failure;
        const auto parsed = JsonDocument::parse(c.text, failure);
        // Shares the failure string with the call before it, so the check for an empty string
        // covers both parsers.
        const auto ordered = JsonDocument::parseOrdered(c.text, failure);
        if (c.accepted) {
            EXPECT_TRUE(parsed.has_value()) << failure;
            EXPECT_TRUE(ordered.has_value()) << failure;
            EXPECT_TRUE(failure.empty());
        } else {
            EXPECT_FALSE(parsed.has_value());
            EXPECT_FALSE(ordered.has_value());
            EXPECT_FALSE(failure.empty());
        }
    }
    std::string failure;
    JsonDocument::parse(nestedArrays(65), failure);
    EXPECT_EQ(failure, "nested more than 64 levels deep");
}

TEST(JsonDocumentTest, MalformedTextIsAFailureThatSaysWhere) {
    // The parser stops reading at a NUL byte: what follows one would be lost unseen.
    const std::string texts[] = {"",
                                 "{\"a\": ",
                                 "{\"a\": 1} trailing",
                                 std::string("{\"a\": 1}\0trailing", 17),
                                 std::string("{\"a\": 1}\0", 9),
                                 "{'a': 1}",
                                 "\"\xff\"",
                                 "[1e99999]"};
    // The explicit lengths, 17 and 9, keep the NUL byte that follows the eight characters of the
    // object. Even a lone NUL at the end is refused, as is a number too large for a double.
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        std::string failure;
        EXPECT_FALSE(JsonDocument::parse(text, failure).has_value());
        EXPECT_FALSE(failure.empty());
    }
    std::string failure;
    JsonDocument::parse("{\"a\": 1,}", failure);
    // Columns count from 1: the comma in {"a": 1,} is the eighth character, and the brace that
    // cannot follow it is the ninth.
    EXPECT_NE(failure.find("line 1, column 9"), std::string::npos) << failure;
}

TEST(JsonDocumentTest, OrderedDocumentsKeepTheKeysAsWritten) {
    std::string failure;
    const auto ordered = JsonDocument::parseOrdered(R"({"zeta": 1, "alpha": 2})", failure);
    ASSERT_TRUE(ordered.has_value()) << failure;
    EXPECT_EQ(ordered->begin().key(), "zeta");
    // The same text through the other parser begins with alpha, because the default nlohmann
    // object sorts its keys.
    const auto sorted = JsonDocument::parse(R"({"zeta": 1, "alpha": 2})", failure);
    ASSERT_TRUE(sorted.has_value()) << failure;
    EXPECT_EQ(sorted->begin().key(), "alpha");
}

}  // namespace
}  // namespace engine
