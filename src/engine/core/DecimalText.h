// Our own shortest round-trip decimal text of floats and doubles, and its reading back.
#pragma once

#include <charconv>

namespace engine {

// What std::to_chars(first, last, value) and std::from_chars(first, last, value) do, byte for
// byte, for a standard library that lacks them (NumberText picks): the fewest characters that
// read back as the same value, fixed or exponent form, whole numbers written exactly; the C
// locale always. Built on the C library's correctly rounded printf and strtod, with no radix
// character passing between them.
class DecimalText {
  public:
    static std::to_chars_result shortest(char* first, char* last, float value);
    static std::to_chars_result shortest(char* first, char* last, double value);
    static constexpr int kMostDecimals = 100;
    // `decimals` places after the point (at most kMostDecimals), rounded as printf rounds.
    static std::to_chars_result fixed(char* first, char* last, double value, int decimals);
    static std::from_chars_result parse(const char* first, const char* last, double& value);
};

}  // namespace engine
