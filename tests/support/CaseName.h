// A parameterised case's test name from its description: its words in PascalCase, letters and
// digits only, as test names must be.
#pragma once

#include <cctype>
#include <string>
#include <string_view>

namespace testing_support {

inline std::string caseName(std::string_view description) {
    std::string name;
    bool wordStart = true;
    for (const char c : description) {
        const auto byte = static_cast<unsigned char>(c);
        if (!std::isalnum(byte)) {
            wordStart = true;
            continue;
        }
        name += wordStart ? static_cast<char>(std::toupper(byte)) : c;
        wordStart = false;
    }
    return name;
}

}  // namespace testing_support
