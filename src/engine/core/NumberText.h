// Numbers to text and back in the C locale: the standard library's where it has them, ours where
// it does not (libc++ 13 has no floating-point to_chars or from_chars).
#pragma once

#include <charconv>

#include "engine/core/DecimalText.h"

namespace engine::NumberText {

#if defined(__cpp_lib_to_chars)
inline std::to_chars_result shortest(char* first, char* last, float value) {
    return std::to_chars(first, last, value);
}
inline std::to_chars_result shortest(char* first, char* last, double value) {
    return std::to_chars(first, last, value);
}
inline std::to_chars_result fixed(char* first, char* last, double value, int decimals) {
    return std::to_chars(first, last, value, std::chars_format::fixed, decimals);
}
inline std::from_chars_result parse(const char* first, const char* last, double& value) {
    return std::from_chars(first, last, value);
}
#else
inline std::to_chars_result shortest(char* first, char* last, float value) {
    return DecimalText::shortest(first, last, value);
}
inline std::to_chars_result shortest(char* first, char* last, double value) {
    return DecimalText::shortest(first, last, value);
}
inline std::to_chars_result fixed(char* first, char* last, double value, int decimals) {
    return DecimalText::fixed(first, last, value, decimals);
}
inline std::from_chars_result parse(const char* first, const char* last, double& value) {
    return DecimalText::parse(first, last, value);
}
#endif

}  // namespace engine::NumberText
