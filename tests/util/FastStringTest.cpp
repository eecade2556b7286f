// Tests of FastString: growth, number forms, caching, replacement, control values and UTF-8.
#include "util/FastString.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace brisko {
namespace {

// Pins down how the text builder grows, formats values, caches its results and converts between
// UTF-8 and UTF-16. Most tests are tables whose rows each start from a fresh builder, often with a
// tiny capacity so that growth happens along the way. Content is read back as UTF-16 through
// ToString() or as UTF-8 through Utf8(), and both forms are cached until the next change. The
// IsModified() checks concern remembered control values, which are separate from the text.
std::string Utf8Of(const FastString& text) {
    return text.Utf8();
}

// Its one text form is operator<<, so appending it exercises the streamed form: rank 12 gives
// "card#12".
struct Card {
    int rank;
    friend std::ostream& operator<<(std::ostream& out, const Card& card) {
        return out << "card#" << card.rank;
    }
};

// The underlying type is a byte, yet the value must be appended as the digit 3 and not as the
// character with code 3.
enum class Suit : std::uint8_t { Cups = 3 };

TEST(FastStringTest, GrowsByAtLeastDoubleAndKeepsContent) {
    struct Case {
        const char* name;
        std::int32_t initialCapacity;
        std::u16string prefill;
        std::function<void(FastString&)> action;
        // Counted in UTF-16 units, not bytes.
        std::int32_t expectedCapacity;
        std::string expectedText;
    };
    // Fills a capacity of 32 exactly, so a single further unit forces growth.
    const std::u16string full32(32, u'x');
    // When space runs out, the new capacity is the old one plus the larger of the old one and the
    // units asked for. Ten units into 4 give 4 + 10 = 14, and three more units into a buffer of 4
    // holding two give 4 + 4 = 8. Numbers ask for a fixed reserve before their length is known, so
    // the single digit 7 gives 4 + 16 = 20. From zero, doubling alone would never grow.
    const std::vector<Case> cases = {
        {"ten units into four", 4, u"", [](FastString& s) { s.Append(u"0123456789"); }, 14,
         "0123456789"},
        {"one more into a full 32", 32, full32, [](FastString& s) { s.Append(u"y"); }, 64,
         std::string(32, 'x') + "y"},
        {"past a partly filled buffer", 4, u"ab", [](FastString& s) { s.Append(u"cde"); }, 8,
         "abcde"},
        {"exactly fills", 8, u"", [](FastString& s) { s.Append(u"12345678"); }, 8, "12345678"},
        {"int reserves 16", 4, u"", [](FastString& s) { s.Append(7); }, 20, "7"},
        {"float reserves 32", 4, u"", [](FastString& s) { s.Append(1.5f); }, 36, "1.5"},
        {"UTF-8 reserves its bytes", 4, u"", [](FastString& s) { s.Append("\u65e5\u672c"); }, 10,
         "\u65e5\u672c"},
        {"from zero capacity", 0, u"", [](FastString& s) { s.Append(u"abc"); }, 3, "abc"},
        {"clear keeps the buffer", 4, u"",
         [](FastString& s) { s.Append(u"0123456789").Clear().Append(u"z"); }, 14, "z"},
        {"shorter set keeps the buffer", 4, u"",
         [](FastString& s) { s.Append(u"0123456789").Set(u"ab"); }, 14, "ab"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FastString text(c.initialCapacity);
        text.Append(c.prefill);
        c.action(text);
        EXPECT_EQ(text.Capacity(), c.expectedCapacity);
        EXPECT_EQ(Utf8Of(text), c.expectedText);
    }
}

TEST(FastStringTest, AppendsInt32InDecimalAfterExistingText) {
    // INT32_MIN has no positive counterpart in 32 bits, so a conversion that simply negates the
    // value would overflow.
    const std::vector<std::pair<std::int32_t, std::string>> cases = {
        {0, "0"},
        {7, "7"},
        {-45, "-45"},
        {1000, "1000"},
        {INT32_MIN, "-2147483648"},
        {INT32_MAX, "2147483647"},
    };
    for (const auto& [value, expected] : cases) {
        SCOPED_TRACE(expected);
        // The prefix catches digits reversed beyond the ones just written.
        FastString text(4);
        text.Append(u"n=").Append(value);
        EXPECT_EQ(Utf8Of(text), "n=" + expected);
    }
}

TEST(FastStringTest, AppendsOtherIntegerWidths) {
    FastString text(4);
    text.Append(INT64_MIN).Append(u' ').Append(UINT64_MAX).Append(u' ');
    // The 8-bit integers must come out as numbers although they are character types underneath,
    // while u' ' next to them is appended as a character.
    text.Append(std::int8_t{-5}).Append(u' ').Append(std::uint8_t{200}).Append(u' ');
    text.Append(std::int16_t{-32768});
    EXPECT_EQ(Utf8Of(text), "-9223372036854775808 18446744073709551615 -5 200 -32768");
}

TEST(FastStringTest, AppendsFloatInShortDecimalForm) {
    // The smallest positive float, written without an exponent: 2 + 44 + 7 = 53 units, with seven
    // significant digits after the zeros.
    const std::string tinyFloat = "0." + std::string(44, '0') + "1401298";
    // Fractions are kept to about seven significant digits, so 0.1f reads "0.1" and not its longer
    // stored value. Large whole values are written out in full, and no row uses an exponent.
    // Negative zero loses its sign.
    const std::vector<std::pair<float, std::string>> cases = {
        {0.0f, "0"},
        {-0.0f, "0"},
        {1.0f, "1"},
        {1.5f, "1.5"},
        {10.5f, "10.5"},
        {0.25f, "0.25"},
        {0.001f, "0.001"},
        {1234567.0f, "1234567"},
        {-2.5f, "-2.5"},
        {100.0f, "100"},
        {0.5f, "0.5"},
        {0.1f, "0.1"},
        {123.456f, "123.456"},
        {3e-5f, "0.00003"},
        {1e10f, "10000000000"},
        // Halves round to even once scaled.
        {1000000.5f, "1000000"},
        {1000001.5f, "1000002"},
        // Either side of 2^63, where the digits stop fitting an int64.
        {9223371487098961920.0f, "9223371487098961920"},
        {9223372036854775808.0f, "9223372036854775808"},
        {FLT_MAX, "340282346638528859811704183484516925440"},
        {-FLT_MAX, "-340282346638528859811704183484516925440"},
        // Longer than the 32 units reserved up front.
        {std::numeric_limits<float>::denorm_min(), tinyFloat},
        {std::numeric_limits<float>::quiet_NaN(), "NaN"},
        {std::numeric_limits<float>::infinity(), "Infinity"},
        {-std::numeric_limits<float>::infinity(), "-Infinity"},
    };
    for (const auto& [value, expected] : cases) {
        SCOPED_TRACE(expected);
        FastString text(4);
        text.Append(u"v=").Append(value);
        EXPECT_EQ(Utf8Of(text), "v=" + expected);
    }
}

TEST(FastStringTest, AppendsDoubleWithoutNarrowingToFloat) {
    // 1e39 lies beyond FLT_MAX, and its expected digits are the exact value of the nearest double.
    // DBL_MAX runs to 309 digits, which tests growth far past the usual reserve for a number.
    const std::vector<std::pair<double, std::string>> cases = {
        {2.5, "2.5"},
        {0.1, "0.1"},
        // As float this would be infinity.
        {1e39, "999999999999999939709166371603178586112"},
        {DBL_MAX,
         "17976931348623157081452742373170435679807056752584499659891747680315726078002853876058955"
         "86327668781715404589535143824642343213268894641827684675467035375169860499105765512820762"
         "45490090389328944075868508455133942304583236903222948165808559332123348274797826204144723"
         "168738177180919299881250404026184124858368"},
    };
    for (const auto& [value, expected] : cases) {
        SCOPED_TRACE(expected);
        FastString text(4);
        text.Append(value);
        EXPECT_EQ(Utf8Of(text), expected);
    }
}

TEST(FastStringTest, AppendsOtherValuesByTheirTextForm) {
    FastString text(4);
    text.Append(true).Append(u'/').Append(false).Append(u'/');
    // The three character widths all add one character, but the last lies outside the BMP and
    // takes two UTF-16 units.
    text.Append('c').Append(u'\u00e9').Append(U'\U0001F0A1').Append(u'/');
    text.Append(Card{12}).Append(u'/').Append(Suit::Cups).Append(u'/');
    FastString other(4);
    other.Append(u"other");
    text.Append(other);
    EXPECT_EQ(Utf8Of(text), "true/false/c\u00e9\U0001F0A1/card#12/3/other");
}

TEST(FastStringTest, AppendsItself) {
    FastString text(3);
    text.Append(u"abc");
    // The buffer is exactly full at 3 units, so this call has to grow it while the same buffer is
    // also the source. Releasing the old buffer before copying from it would lose the text.
    text.Append(text);
    EXPECT_EQ(text.ToString(), u"abcabc");
}

TEST(FastStringTest, SetOfSeveralValuesReplacesTheContent) {
    FastString text(4);
    text.Append(u"old content");
    // Arguments are joined in order with nothing between them, and UTF-16, UTF-8 and numbers may
    // be mixed in one call.
    text.Set(u"score ", 12, ":", 2.5f);
    EXPECT_EQ(text.ToString(), u"score 12:2.5");
    text.Set("a", u"b");
    EXPECT_EQ(text.ToString(), u"ab");
    text.Set(std::string_view("\u65e5"));
    EXPECT_EQ(text.ToString(), u"\u65e5");
}

TEST(FastStringTest, ToStringIsTheSameObjectUntilAChange) {
    FastString text(8);
    text.Append(u"hand of seven cards");
    const std::u16string& first = text.ToString();
    const char16_t* firstData = first.data();
    const std::u16string& second = text.ToString();
    // Equal addresses show that one object is returned, and the equal data pointer below shows
    // that its text was not moved to a new buffer in between.
    EXPECT_EQ(&first, &second);
    EXPECT_EQ(second.data(), firstData);

    // The UTF-8 form has a cache of its own, so reading it repeatedly is checked separately.
    const std::string& utf8 = text.Utf8();
    const char* utf8Data = utf8.data();
    EXPECT_EQ(text.Utf8().data(), utf8Data);
    EXPECT_EQ(utf8, "hand of seven cards");
}

TEST(FastStringTest, SetTakesOverTheStringItIsGiven) {
    // Long enough to live on the heap rather than inside the string object.
    std::u16string given(40, u'q');
    // Taken before the move, because the state of `given` is unspecified afterwards. The pointer
    // is used for comparison alone.
    const char16_t* givenData = given.data();
    FastString text(4);
    text.Set(std::move(given));
    // The address can match only if the string's buffer was taken over and ToString() returned it
    // without building a new one.
    EXPECT_EQ(text.ToString().data(), givenData);
    EXPECT_EQ(text.ToString(), std::u16string(40, u'q'));
    EXPECT_EQ(text.Utf8(), std::string(40, 'q'));
    // The content itself was set too, not only the cache.
    text.Append(u"!");
    EXPECT_EQ(text.ToString(), std::u16string(40, u'q') + u"!");
}

TEST(FastStringTest, EveryChangeRefreshesBothCaches) {
    struct Case {
        const char* name;
        std::function<void(FastString&)> change;
        std::u16string expected;
    };
    // Each change starts from "ab". In the builder row the temporary lives until the end of the
    // full expression, so the reference returned by its Append() is still valid when it is read.
    const std::vector<Case> cases = {
        {"Append UTF-16", [](FastString& s) { s.Append(u"+"); }, u"ab+"},
        {"Append UTF-8", [](FastString& s) { s.Append("+"); }, u"ab+"},
        {"Append int", [](FastString& s) { s.Append(3); }, u"ab3"},
        {"Append float", [](FastString& s) { s.Append(0.5f); }, u"ab0.5"},
        {"Append zero float", [](FastString& s) { s.Append(0.0f); }, u"ab0"},
        {"Append builder", [](FastString& s) { s.Append(FastString(1).Append(u"z")); }, u"abz"},
        {"Clear", [](FastString& s) { s.Clear(); }, u""},
        {"Replace", [](FastString& s) { s.Replace(u"b", u"c"); }, u"ac"},
        {"Set UTF-16", [](FastString& s) { s.Set(std::u16string(u"xy")); }, u"xy"},
        {"Set UTF-8", [](FastString& s) { s.Set(std::string_view("xy")); }, u"xy"},
        {"Set values", [](FastString& s) { s.Set(1, 2); }, u"12"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FastString text(8);
        text.Append(u"ab");
        // Both caches are filled before the change. Without these reads, a change that forgot to
        // mark a cache as stale would still pass.
        ASSERT_EQ(text.ToString(), u"ab");
        ASSERT_EQ(text.Utf8(), "ab");
        c.change(text);
        EXPECT_EQ(text.ToString(), c.expected);
        // The UTF-8 expectation is derived from the UTF-16 one, so a single column covers both
        // caches.
        EXPECT_EQ(text.Utf8(), FastString::ToUtf8(c.expected));
        EXPECT_EQ(text.IsEmpty(), c.expected.empty());
    }
}

TEST(FastStringTest, ReplacesEveryNonOverlappingMatch) {
    struct Case {
        std::u16string content;
        std::u16string oldStr;
        std::u16string newStr;
        std::u16string expected;
    };
    // Matches are taken from left to right and do not overlap: in "aaa" the first two units become
    // "b" and the last "a" remains, giving "ba". An empty replacement deletes the match, so
    // "abcab" without "ca" is "abb". A search text longer than the content leaves it unchanged.
    const std::vector<Case> cases = {
        {u"aabab", u"ab", u"", u"a"},    {u"aaa", u"aa", u"b", u"ba"},
        {u"xbx", u"x", u"yy", u"yybyy"}, {u"abc", u"abcd", u"z", u"abc"},
        {u"abcab", u"ca", u"", u"abb"},  {u"no match", u"q", u"z", u"no match"},
        {u"ab", u"ab", u"", u""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(FastString::ToUtf8(c.content + u" / " + c.oldStr + u" / " + c.newStr));
        FastString text(4);
        text.Append(c.content);
        text.Replace(c.oldStr, c.newStr);
        EXPECT_EQ(text.ToString(), c.expected);
    }
}

TEST(FastStringTest, ReplaceInAnEmptyBuilderChangesNothing) {
    FastString text(4);
    text.Replace(u"a", u"bbbbbbbb");
    EXPECT_TRUE(text.IsEmpty());
    EXPECT_EQ(text.ToString(), u"");
    // The long replacement must not cause growth when there is no match to replace.
    EXPECT_EQ(text.Capacity(), 4);
}

TEST(FastStringTest, ReplaceGrowsTheBufferWhenTheTextGetsLonger) {
    FastString text(4);
    text.Append(u"abcd");
    // The text fills all 4 units, and swapping one unit for five makes it 4 - 1 + 5 = 8 units
    // long.
    text.Replace(u"b", u"12345");
    EXPECT_EQ(text.ToString(), u"a12345cd");
    // A lower bound, because the amount of growth for Replace() is not fixed here.
    EXPECT_GE(text.Capacity(), 8);
    // Again, with the work list kept from the first call.
    text.Replace(u"3", u"333");
    EXPECT_EQ(text.ToString(), u"a1233345cd");
}

TEST(FastStringTest, ReplaceOfNothingIsACallerError) {
    FastString text(4);
    text.Append(u"ab");
    // In debug builds the call must die with a message matching "non-empty", and it runs in a
    // child process, so `text` here is untouched. With NDEBUG the macro simply runs the call in
    // this process, and the next check then requires that an empty search text changes nothing.
    EXPECT_DEBUG_DEATH(text.Replace(u"", u"x"), "non-empty");
    EXPECT_EQ(text.ToString(), u"ab");
}

TEST(FastStringTest, IsModifiedIntTellsAChangeOnce) {
    FastString text(4);
    // INT32_MIN is the starting control value, so a caller whose first value is INT32_MIN is told
    // that nothing changed.
    EXPECT_FALSE(text.IsModified(INT32_MIN));
    // Asking also stores the value, which is why the same question on the next line answers false.
    EXPECT_TRUE(text.IsModified(5));
    EXPECT_FALSE(text.IsModified(5));
    EXPECT_TRUE(text.IsModified(-5));
    EXPECT_TRUE(text.IsModified(INT32_MIN));
}

TEST(FastStringTest, IsModifiedObjectComparesByValue) {
    FastString text(4);
    // A new builder remembers no object yet, so the first one counts as a change.
    EXPECT_TRUE(text.IsModified(std::string("queen")));
    // Other forms of the same text are the same value.
    EXPECT_FALSE(text.IsModified("queen"));
    EXPECT_FALSE(text.IsModified(std::string_view("queen")));
    EXPECT_TRUE(text.IsModified("king"));
    EXPECT_FALSE(text.IsModified(std::string("king")));
    // A value of another type is a change.
    EXPECT_TRUE(text.IsModified(1.5f));
    EXPECT_FALSE(text.IsModified(1.5f));
    // The remembered value is now a float, so any text is a change. UTF-16 and UTF-8 forms are
    // compared as text, not by C++ type.
    EXPECT_TRUE(text.IsModified(u"ace"));
    EXPECT_FALSE(text.IsModified(std::u16string(u"ace")));
    // Separate from the int control.
    EXPECT_TRUE(text.IsModified(7));
    // The 7 went to the int control, so the remembered "ace" must still be there.
    EXPECT_FALSE(text.IsModified(std::u16string(u"ace")));
}

TEST(FastStringTest, Utf8RoundTripsJapaneseAndNonBmpText) {
    const std::string utf8 = "\u65e5\u672c\u8a9e\u306e\u30ab\u30fc\u30c9 \U0001F0A1!";
    FastString text(4);
    text.Append(utf8);
    EXPECT_EQ(text.ToString(), u"\u65e5\u672c\u8a9e\u306e\u30ab\u30fc\u30c9 \U0001F0A1!");
    // Seven Japanese characters and a space occupy units 0 to 7. U+1F0A1 follows as a surrogate
    // pair: less 0x10000 it is 0xF0A1, whose upper bits 0x3C give 0xD83C and whose lower ten bits
    // 0xA1 give 0xDCA1.
    EXPECT_EQ(text.ToString()[8], char16_t{0xD83C});
    EXPECT_EQ(text.ToString()[9], char16_t{0xDCA1});
    EXPECT_EQ(text.Utf8(), utf8);
    EXPECT_EQ(FastString::ToUtf8(text.ToString()), utf8);
}

TEST(FastStringTest, IllFormedUtf8BecomesReplacementCharacters) {
    // A sequence that begins correctly but is cut short becomes one U+FFFD as a whole, so E6 97
    // gives one. Where the second byte is already impossible, the lead byte is replaced alone and
    // each following byte again by itself: after E0 the byte 80 is not allowed, so E0 80 AF gives
    // three.
    const std::vector<std::pair<std::string, std::u16string>> cases = {
        {"a\x80z", u"a\uFFFDz"},                            // lone continuation byte
        {"\xC0\xAF", u"\uFFFD\uFFFD"},                      // overlong '/', two bytes
        {"\xE0\x80\xAF", u"\uFFFD\uFFFD\uFFFD"},            // overlong '/', three bytes
        {"\xF0\x80\x80\xAF", u"\uFFFD\uFFFD\uFFFD\uFFFD"},  // overlong '/', four bytes
        {"\xE6\x97z", u"\uFFFDz"},                          // cut short, replaced as one
        {"\xE6\x97", u"\uFFFD"},                            // cut short by the end
        {"\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},            // encoded surrogate
        {"\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},  // above U+10FFFF
        {"\xF0\x9F\x83", u"\uFFFD"},                        // four-byte form cut short
        {"\xFF", u"\uFFFD"},
    };
    for (const auto& [input, expected] : cases) {
        SCOPED_TRACE(FastString::ToUtf8(expected));
        FastString text(1);
        text.Append(input);
        EXPECT_EQ(text.ToString(), expected);
    }
}

TEST(FastStringTest, UnpairedSurrogatesBecomeReplacementCharactersInUtf8) {
    const std::string replacement = "\xEF\xBF\xBD";
    const std::u16string high(1, char16_t{0xD83C});
    const std::u16string low(1, char16_t{0xDCA1});
    EXPECT_EQ(FastString::ToUtf8(u"a" + high + u"b"), "a" + replacement + "b");
    // In the wrong order the two halves do not form a pair, so each is replaced separately.
    EXPECT_EQ(FastString::ToUtf8(low + high), replacement + replacement);
    EXPECT_EQ(FastString::ToUtf8(high), replacement);
    EXPECT_EQ(FastString::ToUtf8(high + low), "\U0001F0A1");
}

TEST(FastStringTest, MovedFromBuilderIsEmptyAndUsable) {
    FastString source(4);
    source.Append(u"trick");
    // Fills the cache of `source` before the move, so a cached "trick" left behind would show up
    // in the later check for empty text.
    EXPECT_EQ(source.ToString(), u"trick");
    FastString target(std::move(source));
    EXPECT_EQ(target.ToString(), u"trick");
    EXPECT_TRUE(source.IsEmpty());
    EXPECT_EQ(source.ToString(), u"");
    source.Append(u"again");
    EXPECT_EQ(source.ToString(), u"again");

    FastString assigned(1);
    // Move assignment must replace the target's own one-unit buffer as well as its content.
    assigned = std::move(target);
    EXPECT_EQ(assigned.Utf8(), "trick");
    // The builder just moved from has to accept new text, and the result must be "42" with nothing
    // of the old content in front.
    target.Append(42);
    EXPECT_EQ(target.Utf8(), "42");
}

}  // namespace
}  // namespace brisko
