// Debug: the development log, reached through DEBUG_LOG* macros that vanish from release builds.
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/Log.h"
#include "util/FastString.h"

namespace brisko {

// Messages may be text (UTF-8 std::string_view or char*, UTF-16 strings, FastString) or anything
// FastString::Append writes: numbers, bool, types with operator<<. Call these through the macros
// at the end of this file, never directly, so that release builds carry no logging at all.
class Debug {
  public:
    Debug() = delete;

    template <class T>
    static void Log(const T& message) {
        engine::Log::info(TextOf(message));
    }
    template <class T>
    static void LogWarning(const T& message) {
        engine::Log::warning(TextOf(message));
    }
    // Prefixes the local date and time, "YYYY/MM/DD HH:MM:SS", then ':' with no spaces, so that
    // errors can be matched with what the player reports.
    template <class T>
    static void LogError(const T& message) {
        engine::Log::error(WithLocalTime(TextOf(message)));
    }

    // Composite format: "{0}", "{1}"... take the text form of that argument, in any order and as
    // often as needed; "{{" and "}}" are literal braces. Anything else, including alignment or
    // format parts ("{0,5}", "{0:F2}"), an index with no argument or a lone brace, is copied as it
    // is: a development log should show a faulty format rather than throw.
    template <class... Args>
    static void LogFormat(std::string_view format, const Args&... args) {
        const std::array<std::string, sizeof...(Args)> texts{TextOf(args)...};
        engine::Log::info(Format(format, texts));
    }

  private:
    static std::string WithLocalTime(std::string_view message);
    static std::string Format(std::string_view format, std::span<const std::string> args);

    template <class T>
    static std::string TextOf(const T& value) {
        if constexpr (std::is_pointer_v<T> && std::is_convertible_v<T, std::string_view>) {
            return value != nullptr ? std::string(value) : std::string();
        } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
            return std::string(std::string_view(value));
        } else if constexpr (std::is_convertible_v<const T&, std::u16string_view>) {
            return FastString::ToUtf8(std::u16string_view(value));
        } else if constexpr (std::is_same_v<T, FastString>) {
            return value.Utf8();
        } else {
            FastString text(32);
            text.Append(value);
            return text.Utf8();
        }
    }
};

}  // namespace brisko

// Development builds define DEBUG. Otherwise the call sits in a discarded branch: it is still
// type-checked and keeps its variables used, but nothing in it is evaluated or emitted.
// Both forms are statements, so that code written against one compiles against the other.
#ifdef DEBUG
#define BRISKO_DEBUG_CALL(call) \
    do {                        \
        call;                   \
    } while (0)
#else
#define BRISKO_DEBUG_CALL(call) \
    do {                        \
        if constexpr (false) {  \
            call;               \
        }                       \
    } while (0)
#endif
#define DEBUG_LOG(...) BRISKO_DEBUG_CALL(::brisko::Debug::Log(__VA_ARGS__))
#define DEBUG_LOG_WARNING(...) BRISKO_DEBUG_CALL(::brisko::Debug::LogWarning(__VA_ARGS__))
#define DEBUG_LOG_ERROR(...) BRISKO_DEBUG_CALL(::brisko::Debug::LogError(__VA_ARGS__))
#define DEBUG_LOG_FORMAT(...) BRISKO_DEBUG_CALL(::brisko::Debug::LogFormat(__VA_ARGS__))
