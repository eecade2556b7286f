// Debug: the error timestamp and the composite format.
#include "util/Debug.h"

#include <ctime>

namespace brisko {
namespace {

std::string LocalTimestamp() {
    const std::time_t now = std::time(nullptr);
    // localtime_r fills this caller-owned struct, so concurrent calls share no static result as
    // they would with std::localtime.
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    // strftime returns the length without the terminating null, or 0 if the text does not fit; a
    // four-digit year needs 19 characters plus the null.
    const std::size_t length = std::strftime(text, sizeof text, "%Y/%m/%d %H:%M:%S", &local);
    return std::string(text, length);
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

}  // namespace

std::string Debug::WithLocalTime(std::string_view message) {
    std::string line = LocalTimestamp();
    line += ':';
    line += message;
    return line;
}

std::string Debug::Format(std::string_view format, std::span<const std::string> args) {
    std::string out;
    out.reserve(format.size());
    std::size_t i = 0;
    while (i < format.size()) {
        const char c = format[i];
        const bool doubled = i + 1 < format.size() && format[i + 1] == c;
        // Testing for a doubled brace first makes "{{0}}" come out as "{0}" and not as the
        // argument in braces.
        if ((c == '{' || c == '}') && doubled) {
            out += c;
            i += 2;
            continue;
        }
        if (c == '{') {
            // Digits are read only while the index can still name an argument, so a long run
            // cannot overflow.
            std::size_t end = i + 1;
            std::size_t index = 0;
            while (end < format.size() && IsDigit(format[end]) && index < args.size()) {
                index = index * 10 + static_cast<std::size_t>(format[end] - '0');
                ++end;
            }
            const bool wellFormed = end > i + 1 && end < format.size() && format[end] == '}';
            // With three arguments, "{12}" is well formed but 12 names none, so only its '{' is
            // copied below and scanning resumes at the '1'.
            if (wellFormed && index < args.size()) {
                out += args[index];
                i = end + 1;
                continue;
            }
        }
        out += c;
        ++i;
    }
    return out;
}

}  // namespace brisko
