// FastString: a reusable builder of UTF-16 text that writes numbers without temporary strings.
#pragma once

#include <cstdint>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace brisko {

namespace detail {
// What FastString writes through its text form rather than as text.
template <class T>
concept NotText = !std::is_convertible_v<const T&, std::u16string_view> &&
                  !std::is_convertible_v<const T&, std::string_view>;
}  // namespace detail

// Meant to be kept and refilled (labels, scores, timers), so that a frame's text costs no
// allocation once the buffer is big enough. Not thread-safe, including the const accessors, which
// fill caches.
class FastString {
  public:
    explicit FastString(std::int32_t initialCapacity);
    FastString(const FastString&) = delete;
    FastString& operator=(const FastString&) = delete;
    // Leaves the source empty with no buffer; it stays usable.
    FastString(FastString&& other) noexcept;
    FastString& operator=(FastString&& other) noexcept;
    ~FastString();

    // The string becomes the cached text as it is, so the next ToString() costs nothing.
    FastString& Set(std::u16string str);
    FastString& Set(std::string_view utf8);
    template <class First, class Second, class... Rest>
    FastString& Set(const First& first, const Second& second, const Rest&... rest) {
        Clear();
        Append(first);
        Append(second);
        (Append(rest), ...);
        return *this;
    }

    // Keeps the buffer.
    FastString& Clear();

    FastString& Append(std::u16string_view str);
    // Ill-formed UTF-8 becomes U+FFFD, one for each maximal ill-formed subsequence.
    FastString& Append(std::string_view utf8);
    // A null pointer appends nothing.
    FastString& Append(const char* utf8);
    FastString& Append(const FastString& other);
    FastString& Append(std::int32_t value);
    // Short decimal form: about seven significant digits, no exponent, no trailing zeros
    // (1.5 -> "1.5", 100 -> "100", 0.001 -> "0.001"). Magnitudes of 2^63 and more are written as
    // their exact integer value; NaN and infinities as "NaN", "Infinity" and "-Infinity".
    FastString& Append(float value);

    // Everything else by its text form: bool as "true"/"false"; char as one UTF-8 unit, char16_t
    // as one unit, char32_t as one code point; other integers in decimal (so int8_t/uint8_t are
    // numbers); double and long double in the short form of Append(float), without narrowing to
    // float first; then anything with operator<<, whose output is read as UTF-8; then enums by
    // their underlying value.
    template <detail::NotText T>
    FastString& Append(const T& value);

    // oldStr must not be empty. Matches do not overlap and are searched from the start.
    FastString& Replace(std::u16string_view oldStr, std::u16string_view newStr);

    // The same object until the content changes; built only when asked for after a change.
    const std::u16string& ToString() const;
    const std::string& Utf8() const;

    bool IsEmpty() const { return m_bufferPos == 0; }
    std::int32_t Capacity() const { return m_charsCapacity; }

    // Whether the value differs from the previous one given, which it then replaces; lets a
    // caller rebuild its text only when what it shows has changed. The int control starts at
    // INT32_MIN.
    bool IsModified(std::int32_t newControlValue);
    // The same by ==, for any copyable, equality-comparable value; strings are kept as
    // std::string or std::u16string. The first call returns true, as does a change of type.
    template <class T>
    bool IsModified(const T& newControlValue);

    // Unpaired surrogates become U+FFFD.
    static std::string ToUtf8(std::u16string_view text);

  private:
    struct ControlValue {
        virtual ~ControlValue() = default;
    };
    template <class Stored>
    struct HeldControlValue final : ControlValue {
        explicit HeldControlValue(Stored v) : value(std::move(v)) {}
        Stored value;
    };
    template <class T>
    using ControlType =
        std::conditional_t<std::is_convertible_v<const T&, std::string_view>, std::string,
                           std::conditional_t<std::is_convertible_v<const T&, std::u16string_view>,
                                              std::u16string, std::decay_t<T>>>;

    template <class T>
    static constexpr bool kStreamable = requires(std::ostream& out, const T& value) {
        out << value;
    };

    void ReallocateIFN(std::int32_t nbCharsToAdd);
    void MarkStale() {
        m_isStringGenerated = false;
        m_isUtf8Generated = false;
    }
    void Put(char16_t unit) { m_buffer[m_bufferPos++] = unit; }
    FastString& AppendInteger(bool negative, std::uint64_t magnitude, std::int32_t reserve);
    FastString& AppendDecimal(double value);
    void AppendLargeIntegerDigitsReversed(double value);
    FastString& AppendCodePoint(char32_t codePoint);

    mutable std::u16string m_stringGenerated;
    mutable bool m_isStringGenerated = true;
    std::unique_ptr<char16_t[]> m_buffer;
    std::int32_t m_bufferPos = 0;
    std::int32_t m_charsCapacity = 0;
    std::vector<char16_t> m_replacement;
    std::int32_t m_valueControlInt = INT32_MIN;
    std::unique_ptr<ControlValue> m_valueControl;
    mutable std::string m_utf8Generated;
    mutable bool m_isUtf8Generated = true;
};

template <detail::NotText T>
FastString& FastString::Append(const T& value) {
    if constexpr (std::is_same_v<T, bool>) {
        return Append(std::u16string_view(value ? u"true" : u"false"));
    } else if constexpr (std::is_same_v<T, char>) {
        return Append(std::string_view(&value, 1));
    } else if constexpr (std::is_same_v<T, char16_t>) {
        return Append(std::u16string_view(&value, 1));
    } else if constexpr (std::is_same_v<T, char32_t>) {
        return AppendCodePoint(value);
    } else if constexpr (std::is_integral_v<T>) {
        // 20 digits and a sign.
        constexpr std::int32_t kReserve = 21;
        if constexpr (std::is_signed_v<T>) {
            const auto wide = static_cast<std::int64_t>(value);
            const auto bits = static_cast<std::uint64_t>(wide);
            return AppendInteger(wide < 0, wide < 0 ? 0 - bits : bits, kReserve);
        } else {
            return AppendInteger(false, static_cast<std::uint64_t>(value), kReserve);
        }
    } else if constexpr (std::is_floating_point_v<T>) {
        return AppendDecimal(static_cast<double>(value));
    } else if constexpr (kStreamable<T>) {
        std::ostringstream out;
        out << value;
        return Append(std::string_view(out.str()));
    } else if constexpr (std::is_enum_v<T>) {
        return Append(static_cast<std::underlying_type_t<T>>(value));
    } else {
        static_assert(sizeof(T) == 0, "FastString::Append: this type has no text form");
        return *this;
    }
}

template <class T>
bool FastString::IsModified(const T& newControlValue) {
    using Stored = ControlType<T>;
    if (auto* held = dynamic_cast<HeldControlValue<Stored>*>(m_valueControl.get())) {
        if (held->value == newControlValue) {
            return false;
        }
        held->value = Stored(newControlValue);
        return true;
    }
    m_valueControl = std::make_unique<HeldControlValue<Stored>>(Stored(newControlValue));
    return true;
}

}  // namespace brisko
