// Shortest round-trip decimal text by printf's correctly rounded digits and strtod's reading.
#include "engine/core/DecimalText.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

namespace engine {

namespace {

// digits x 10^exponent, the digits without trailing zeros once shortest.
struct Decimal {
    std::uint64_t digits = 0;
    int exponent = 0;
};

std::uint64_t powerOfTen(int exponent) {
    std::uint64_t power = 1;
    for (int i = 0; i < exponent; ++i)
        power *= 10;
    return power;
}

// The decimal of `precision` significant digits nearest to `value` (positive, finite).
Decimal nearest(double value, int precision) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*e", precision - 1, value);
    Decimal near;
    const char* c = text;
    // Whatever the locale's radix character, only the digits count.
    for (; *c != '\0' && *c != 'e'; ++c) {
        if (*c >= '0' && *c <= '9')
            near.digits = near.digits * 10 + static_cast<std::uint64_t>(*c - '0');
    }
    near.exponent = std::atoi(c + 1) - (precision - 1);
    return near;
}

// What reading the decimal gives: written as whole digits and an exponent, with no radix
// character for the locale to read differently.
template <class Float>
Float readBack(Decimal decimal) {
    char text[64];
    std::snprintf(text, sizeof text, "%llue%d", static_cast<unsigned long long>(decimal.digits),
                  decimal.exponent);
    if constexpr (std::is_same_v<Float, float>) {
        return std::strtof(text, nullptr);
    } else {
        return std::strtod(text, nullptr);
    }
}

// A decimal of `precision` digits that reads back as `value`, the nearest such, if there is one.
// The nearest decimal of all is the first to try; where the value's neighbours are not equally
// far (at a power of two) the next one up or down can read back when it does not.
template <class Float>
std::optional<Decimal> roundTripping(Float value, int precision) {
    const Decimal near = nearest(value, precision);
    if (readBack<Float>(near) == value)
        return near;
    const std::uint64_t smallest = powerOfTen(precision - 1);
    const std::uint64_t beyond = powerOfTen(precision);
    const Decimal up = near.digits + 1 == beyond ? Decimal{smallest, near.exponent + 1}
                                                 : Decimal{near.digits + 1, near.exponent};
    if (readBack<Float>(up) == value)
        return up;
    const Decimal down = near.digits == smallest ? Decimal{beyond - 1, near.exponent - 1}
                                                 : Decimal{near.digits - 1, near.exponent};
    if (readBack<Float>(down) == value)
        return down;
    return std::nullopt;
}

// The fewest digits that read back: if some decimal of p digits does, so does one of p + 1.
template <class Float>
Decimal shortestDecimal(Float value) {
    int fewest = 1;
    int most = std::numeric_limits<Float>::max_digits10;
    Decimal found = *roundTripping(value, most);
    while (fewest < most) {
        const int middle = (fewest + most) / 2;
        if (const auto decimal = roundTripping(value, middle)) {
            found = *decimal;
            most = middle;
        } else {
            fewest = middle + 1;
        }
    }
    return found;
}

std::to_chars_result put(char* first, char* last, std::string_view text) {
    if (text.size() > static_cast<std::size_t>(last - first))
        return {last, std::errc::value_too_large};
    std::memcpy(first, text.data(), text.size());
    return {first + text.size(), std::errc()};
}

// "inf", "-nan" and the like, as to_chars writes them; nullopt for a finite value.
std::optional<std::string_view> wordFor(double value) {
    if (std::isinf(value))
        return value < 0 ? "-inf" : "inf";
    if (std::isnan(value))
        return std::signbit(value) ? "-nan" : "nan";
    return std::nullopt;
}

std::string exponentForm(const std::string& digits, int exponent) {
    std::string text(1, digits[0]);
    if (digits.size() > 1) {
        text += '.';
        text.append(digits, 1);
    }
    text += exponent < 0 ? "e-" : "e+";
    const std::string magnitude = std::to_string(exponent < 0 ? -exponent : exponent);
    if (magnitude.size() < 2)
        text += '0';
    return text + magnitude;
}

// A whole number written out exactly, as to_chars writes it, not its shortest digits padded.
std::string wholeForm(double magnitude) {
    char text[512];
    std::snprintf(text, sizeof text, "%.0f", magnitude);
    return text;
}

std::string pointForm(const std::string& digits, int exponent) {
    if (exponent < 0)
        return "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
    return digits.substr(0, static_cast<std::size_t>(exponent) + 1) + '.' +
           digits.substr(static_cast<std::size_t>(exponent) + 1);
}

template <class Float>
std::to_chars_result writeShortest(char* first, char* last, Float value) {
    if (const auto word = wordFor(value))
        return put(first, last, *word);
    const std::string sign = std::signbit(value) ? "-" : "";
    if (value == 0)
        return put(first, last, sign + "0");
    const Float magnitude = std::fabs(value);
    const Decimal decimal = shortestDecimal(magnitude);
    const std::string digits = std::to_string(decimal.digits);
    const int count = static_cast<int>(digits.size());
    // The exponent of the first digit; the shorter form wins, the point form on a tie.
    const int exponent = decimal.exponent + count - 1;
    const int exponentLength =
        count + (count > 1 ? 1 : 0) + 2 + (std::abs(exponent) >= 100 ? 3 : 2);
    const bool whole = decimal.exponent >= 0;
    const int pointLength = whole ? exponent + 1 : exponent >= 0 ? count + 1 : count + 1 - exponent;
    if (pointLength > exponentLength)
        return put(first, last, sign + exponentForm(digits, exponent));
    if (whole)
        return put(first, last, sign + wholeForm(magnitude));
    return put(first, last, sign + pointForm(digits, exponent));
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

bool startsWithWord(const char* first, const char* last, std::string_view word) {
    if (static_cast<std::size_t>(last - first) < word.size())
        return false;
    for (std::size_t i = 0; i < word.size(); ++i) {
        const char c = first[i];
        if ((c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c) != word[i])
            return false;
    }
    return true;
}

// "inf", "infinity", "nan" and "nan(chars)" in any case; where the word ends, or nullptr.
const char* readWord(const char* first, const char* last, bool negative, double& value) {
    if (startsWithWord(first, last, "inf")) {
        value = negative ? -std::numeric_limits<double>::infinity()
                         : std::numeric_limits<double>::infinity();
        return startsWithWord(first, last, "infinity") ? first + 8 : first + 3;
    }
    if (!startsWithWord(first, last, "nan"))
        return nullptr;
    value = std::copysign(std::numeric_limits<double>::quiet_NaN(), negative ? -1.0 : 1.0);
    const char* end = first + 3;
    if (end == last || *end != '(')
        return end;
    const char* c = end + 1;
    while (c != last &&
           (isDigit(*c) || *c == '_' || (*c >= 'a' && *c <= 'z') || (*c >= 'A' && *c <= 'Z')))
        ++c;
    return c != last && *c == ')' ? c + 1 : end;
}

// The exponent's digits after e or E, if there are any; where they end, or `at` when there
// are none (the e is then not part of the number).
const char* readExponent(const char* at, const char* last, long long& exponent) {
    if (at == last || (*at != 'e' && *at != 'E'))
        return at;
    const char* c = at + 1;
    const bool negative = c != last && *c == '-';
    if (c != last && (*c == '-' || *c == '+'))
        ++c;
    if (c == last || !isDigit(*c))
        return at;
    // Past a million the value is zero or out of range whatever the digits say.
    constexpr long long kFarEnough = 1000000;
    for (; c != last && isDigit(*c); ++c)
        exponent = std::min(exponent * 10 + (*c - '0'), kFarEnough);
    if (negative)
        exponent = -exponent;
    return c;
}

}  // namespace

std::to_chars_result DecimalText::shortest(char* first, char* last, float value) {
    return writeShortest(first, last, value);
}

std::to_chars_result DecimalText::shortest(char* first, char* last, double value) {
    return writeShortest(first, last, value);
}

std::to_chars_result DecimalText::fixed(char* first, char* last, double value, int decimals) {
    if (const auto word = wordFor(value))
        return put(first, last, *word);
    // The largest double has 309 digits before the point.
    char printed[2 + 309 + kMostDecimals + 1];
    std::snprintf(printed, sizeof printed, "%.*f", std::clamp(decimals, 0, kMostDecimals), value);
    // The locale's radix character, whatever it is, becomes the C locale's point.
    std::string text;
    bool pointWritten = false;
    for (const char* c = printed; *c != '\0'; ++c) {
        if (isDigit(*c) || *c == '-') {
            text += *c;
        } else if (!pointWritten) {
            text += '.';
            pointWritten = true;
        }
    }
    return put(first, last, text);
}

std::from_chars_result DecimalText::parse(const char* first, const char* last, double& value) {
    const bool negative = first != last && *first == '-';
    const char* c = negative ? first + 1 : first;
    if (const char* end = readWord(c, last, negative, value))
        return {end, std::errc()};
    // The digits with the point taken out, and the exponent moved to make up for it.
    std::string text = negative ? "-" : "";
    bool anyDigit = false;
    bool nonZero = false;
    long long shift = 0;
    for (; c != last && isDigit(*c); ++c) {
        text += *c;
        anyDigit = true;
        nonZero = nonZero || *c != '0';
    }
    if (c != last && *c == '.') {
        for (++c; c != last && isDigit(*c); ++c) {
            text += *c;
            --shift;
            anyDigit = true;
            nonZero = nonZero || *c != '0';
        }
    }
    if (!anyDigit)
        return {first, std::errc::invalid_argument};
    long long exponent = 0;
    c = readExponent(c, last, exponent);
    text += 'e' + std::to_string(exponent + shift);
    const double read = std::strtod(text.c_str(), nullptr);
    if (std::isinf(read) || (read == 0 && nonZero))
        return {c, std::errc::result_out_of_range};
    value = read;
    return {c, std::errc()};
}

}  // namespace engine
