// Tests of our own decimal text against the standard library's to_chars and from_chars: the
// cases where shortest round-trip writers go wrong, and pseudo-random sweeps over every exponent.
#include "engine/core/DecimalText.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

using engine::DecimalText;

namespace {

// The expected side of the writing tests, and a source of input for the reading sweep. Called
// without a format, to_chars takes the fewest digits that read back as the same value, at most 24
// characters for a double. It writes no closing zero, so the string is cut at the returned end.
template <class Float>
std::string standardText(Float value) {
    char text[64];
    const auto written = std::to_chars(text, text + sizeof text, value);
    return std::string(text, written.ptr);
}

template <class Float>
std::string ourText(Float value) {
    char text[64];
    const auto written = DecimalText::shortest(text, text + sizeof text, value);
    EXPECT_EQ(written.ec, std::errc());
    return std::string(text, written.ptr);
}

// The raw bits as hex, so that values which compare equal can be told apart: as doubles, 0.0 gives
// 0x0 and -0.0 gives 0x8000000000000000. Failure messages print it, and readWith compares readings
// through it.
template <class Float>
std::string bitsOf(Float value) {
    using Bits = std::conditional_t<sizeof(Float) == 4, std::uint32_t, std::uint64_t>;
    Bits bits;
    std::memcpy(&bits, &value, sizeof bits);
    char text[24];
    std::snprintf(text, sizeof text, "0x%llx", static_cast<unsigned long long>(bits));
    return text;
}

template <class Float>
void expectSameText(Float value) {
    EXPECT_EQ(ourText(value), standardText(value)) << "bits " << bitsOf(value);
}

template <class Float>
Float fromBits(std::uint64_t bits) {
    Float value;
    if constexpr (sizeof(Float) == 4) {
        const auto narrow = static_cast<std::uint32_t>(bits);
        std::memcpy(&value, &narrow, sizeof value);
    } else {
        std::memcpy(&value, &bits, sizeof value);
    }
    return value;
}

// Each power of two and of ten in the type's range, with its neighbours on either side: where
// the gaps to the neighbours differ, where the digits roll over, where the form changes.
template <class Float>
std::vector<Float> boundaries() {
    using Limits = std::numeric_limits<Float>;
    std::vector<Float> values;
    // Both steps assume a positive value: the first goes down, the second up. For the smallest
    // subnormal the lower neighbour is zero.
    const auto withNeighbours = [&values](Float value) {
        values.push_back(value);
        values.push_back(std::nextafter(value, Float(0)));
        values.push_back(std::nextafter(value, Limits::infinity()));
    };
    // The first power is the smallest subnormal: for float -125 - 24 = -149, for double -1021 - 53
    // = -1074. The last, 127 or 1023, is the largest that is still finite.
    for (int power = Limits::min_exponent - Limits::digits; power <= Limits::max_exponent - 1;
         ++power)
        withNeighbours(std::ldexp(Float(1), power));
    for (int power = Limits::min_exponent10 - Limits::digits10 - 1; power <= Limits::max_exponent10;
         ++power) {
        // The power is computed in long double and then rounded to Float; one that comes out as
        // zero or infinity is skipped below.
        const Float value = static_cast<Float>(std::pow(10.0L, power));
        if (value != 0 && std::isfinite(value))
            withNeighbours(value);
    }
    return values;
}

template <class Float>
std::vector<Float> hardCases() {
    using Limits = std::numeric_limits<Float>;
    // The casts make the list differ by type: as a float 16777217 becomes 16777216 and 5e-324
    // becomes zero. Repeated values do no harm, as each is checked by itself.
    std::vector<Float> values = {
        Float(0),
        -Float(0),
        Limits::denorm_min(),
        -Limits::denorm_min(),
        std::nextafter(Limits::min(), Float(0)),  // the largest subnormal
        Limits::min(),
        Limits::max(),
        -Limits::max(),
        Limits::epsilon(),
        Limits::infinity(),
        -Limits::infinity(),
        Float(0.1),
        Float(0.2),
        Float(0.3),
        Float(1) / 3,
        Float(2) / 3,
        Float(0.5),
        Float(1.5),
        Float(2.5),
        Float(0.25),
        Float(0.0001),
        Float(0.00001),
        Float(0.001234),
        Float(123456),
        Float(1234567),
        Float(16777216),
        Float(16777217),
        Float(123456789),
        Float(9007199254740992.0),
        Float(9007199254740993.0),
        Float(1e15),
        Float(1e16),
        Float(123456789012.0),
        Float(1.5e10),
        Float(3e9),
        Float(1e21),
        Float(1e22),
        Float(1e23),
        Float(1180591620717411303424.0),
        Float(57.295776),
        Float(-12.375),
        Float(1e-7),
        Float(5e-324),
        Float(2.2250738585072011e-308),
        Float(4.9406564584124654e-324),
        Float(3.4028235e38),
        Float(1.17549435e-38),
        Float(8.589973e9),
        Float(9.999999e-5),
        Float(99999.99),
        Float(999999.94),
        Float(100000000),
        Float(9.5),
        Float(0.95),
    };
    const auto more = boundaries<Float>();
    values.insert(values.end(), more.begin(), more.end());
    return values;
}

// The generator's output is fixed by the C++ standard, so a seed gives the same draws on each run
// and a failure can be repeated.
template <class Float>
void expectSameOverARandomSweep(std::uint64_t seed, int count) {
    std::mt19937_64 draw(seed);
    for (int i = 0; i < count; ++i) {
        // Uniform bits give every exponent alike, the subnormals and the non-numbers included;
        // a whole number of up to nine digits gives the values near the form's switch.
        const Float random = fromBits<Float>(draw());
        expectSameText(random);
        // Odd rounds multiply by 1000 to add trailing zeros, where the plain and the exponent form
        // compete on length: 5000 is shorter than 5e+03, but 1e+05 is shorter than 100000.
        expectSameText(static_cast<Float>(draw() % 1000000000) * (i % 2 == 0 ? 1 : 1000));
        if (::testing::Test::HasFailure())
            return;
    }
}

TEST(DecimalTextTest, HardFloatsAndDoublesAreWrittenAsTheStandardLibraryWritesThem) {
    for (const float value : hardCases<float>())
        expectSameText(value);
    for (const double value : hardCases<double>())
        expectSameText(value);
    expectSameText(std::numeric_limits<float>::quiet_NaN());
    expectSameText(-std::numeric_limits<double>::quiet_NaN());
}

TEST(DecimalTextTest, APseudoRandomSweepOfFloatsIsWrittenAsTheStandardLibraryWritesIt) {
    expectSameOverARandomSweep<float>(1, 200000);
}

TEST(DecimalTextTest, APseudoRandomSweepOfDoublesIsWrittenAsTheStandardLibraryWritesIt) {
    expectSameOverARandomSweep<double>(2, 200000);
}

TEST(DecimalTextTest, TooSmallABufferIsRefusedAsTheStandardLibraryRefusesIt) {
    // With at most five characters only -0.0 ever fits, as "-0" from size 2 on; 1e+300 and 123456
    // need six. The end pointer is compared as an offset, since the two buffers differ; on a
    // refusal to_chars returns the end of the buffer it was given.
    for (const double value : {1.0 / 3.0, 1e300, -0.0, 123456.0}) {
        for (std::size_t size = 0; size < 6; ++size) {
            char ours[8];
            char standard[8];
            const auto written = DecimalText::shortest(ours, ours + size, value);
            const auto expected = std::to_chars(standard, standard + size, value);
            EXPECT_EQ(written.ec, expected.ec) << value << " in " << size;
            EXPECT_EQ(written.ptr - ours, expected.ptr - standard) << value << " in " << size;
        }
    }
}

TEST(DecimalTextTest, FixedDecimalsAreWrittenAsTheStandardLibraryWritesThem) {
    // 0.000005, 0.000015 and 1234.567895 lie next to a half at the fifth decimal, so their last
    // digit depends on the exact binary value and not on the decimal spelling. 2.5e-6 must round
    // to zero and still show its decimals.
    for (const double value :
         {0.0, -0.0, 1.0 / 3.0, 2.5e-6, 0.000005, 0.000015, 1e20, -7.123456, 1234.567895,
          3.4028235e38, 5e-324, std::numeric_limits<double>::infinity()}) {
        for (const int decimals : {0, 1, 5}) {
            char ours[512];
            char standard[512];
            const auto written = DecimalText::fixed(ours, ours + sizeof ours, value, decimals);
            const auto expected = std::to_chars(standard, standard + sizeof standard, value,
                                                std::chars_format::fixed, decimals);
            EXPECT_EQ(std::string(ours, written.ptr), std::string(standard, expected.ptr))
                << value << " with " << decimals;
        }
    }
}

// One parse put into a form in which two can be compared and printed. The length counts the
// characters used from the start: "1e5x" gives 3.
struct Reading {
    int error;  // the errc, as a number that prints
    std::ptrdiff_t length;
    std::string value;  // the bits, or the kind of non-number
};

template <class Parse>
Reading readWith(const std::string& text, Parse parse) {
    // from_chars leaves the value alone when it fails, so this odd start value shows up a parser
    // that writes to it on an error.
    double value = -1234.5;
    const auto read = parse(text.data(), text.data() + text.size(), value);
    const std::string shown =
        std::isnan(value) ? (std::signbit(value) ? "-nan" : "nan") : bitsOf(value);
    return {static_cast<int>(read.ec), read.ptr - text.data(), shown};
}

void expectSameReading(const std::string& text) {
    const Reading ours = readWith(text, DecimalText::parse);
    // from_chars is overloaded and has a defaulted format parameter, so it cannot be handed over
    // by name; the lambda picks the double version.
    const Reading standard = readWith(text, [](const char* first, const char* last, double& value) {
        return std::from_chars(first, last, value);
    });
    EXPECT_EQ(ours.error, standard.error) << '"' << text << '"';
    EXPECT_EQ(ours.length, standard.length) << '"' << text << '"';
    EXPECT_EQ(ours.value, standard.value) << '"' << text << '"';
}

// Some texts sit on a rounding edge. 2.4703282292062327e-324 is just below half the smallest
// subnormal and the next text just above; 1.7976931348623158e308 still rounds to the largest
// double, while the one ending in 9 overflows; 9007199254740993 is a tie that goes to the even
// 9007199254740992. Others check where reading stops: "1e+" uses one character, "0x10" only the 0,
// and "+1" and " 1" none.
TEST(DecimalTextTest, TextIsReadAsTheStandardLibraryReadsIt) {
    for (const char* text :
         {"0",
          "-0",
          "1",
          "-1",
          "0.1",
          ".5",
          "5.",
          "-.5",
          ".",
          "-",
          "",
          "+1",
          " 1",
          "0x10",
          "1e",
          "1e+",
          "1e-",
          "1E5",
          "1e5x",
          "12.5e-3",
          "007",
          "1.2.3",
          "1e400",
          "-1e400",
          "1e-400",
          "4e-320",
          "2.4703282292062327e-324",
          "2.4703282292062328e-324",
          "5e-324",
          "1.7976931348623157e308",
          "1.7976931348623158e308",
          "1.7976931348623159e308",
          "0e999999999999",
          "0.000000000000000000000000000000001e33",
          "9007199254740993",
          "179769313486231570000000000000000000000000000000000000000000000000000000000000000000"
          "000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
          "000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
          "00000000000000000000000000000000000000000000000000000000000000000000",
          "inf",
          "-inf",
          "INF",
          "Infinity",
          "infin",
          "infinityx",
          "nan",
          "-nan",
          "NaN",
          "nan(",
          "nan()",
          "nan(abc_12)",
          "nan(a-b)",
          "nanx",
          "in",
          "e5",
          "-e5",
          "1e+05",
          "1e0005",
          "123456789012345678901234567890",
          "0.30000000000000004",
          "1.00000000000000011102"})
        expectSameReading(text);
}

TEST(DecimalTextTest, APseudoRandomSweepOfTextsIsReadAsTheStandardLibraryReadsIt) {
    std::mt19937_64 draw(3);
    for (int i = 0; i < 50000 && !::testing::Test::HasFailure(); ++i) {
        // The standard library's own shortest text of a random double, and a random spelling:
        // up to 25 digits, a point anywhere, an exponent of any size.
        expectSameReading(standardText(fromBits<double>(draw())));
        std::string text = draw() % 4 == 0 ? "-" : "";
        const int digits = 1 + static_cast<int>(draw() % 25);
        // A draw of digits or digits + 1 is never reached by the loop, so the text gets no point.
        // With the three digits 123, 0 gives .123, 1 gives 1.23, 2 gives 12.3, and 3 or 4 give
        // 123.
        const int point = static_cast<int>(draw() % (digits + 2));
        for (int d = 0; d < digits; ++d) {
            if (d == point)
                text += '.';
            text += static_cast<char>('0' + draw() % 10);
        }
        if (draw() % 2 == 0) {
            text += 'e';
            // From -350 to 349, past the range of a double at both ends, so overflow and underflow
            // come up too.
            text += std::to_string(static_cast<int>(draw() % 700) - 350);
        }
        expectSameReading(text);
    }
}

}  // namespace
