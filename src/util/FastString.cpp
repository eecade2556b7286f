// FastString: buffer growth, number writing, UTF-8 conversion and replacement.
#include "util/FastString.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>

namespace brisko {
namespace {

// Stands in for whatever cannot be converted, in both directions: unpaired surrogates on the way
// to UTF-8, ill-formed bytes and invalid code points on the way in.
constexpr char16_t kReplacementCharacter = 0xFFFD;

bool IsHighSurrogate(char16_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}
bool IsLowSurrogate(char16_t unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

// Positions and capacities are int32, so text sizes are converted here before they enter that
// arithmetic.
std::int32_t ToLength(std::size_t size) {
    assert(size <= static_cast<std::size_t>(INT32_MAX) &&
           "FastString holds at most INT32_MAX units");
    return static_cast<std::int32_t>(size);
}

void AppendUtf8(std::u16string_view text, std::string& out) {
    const auto put = [&out](std::uint32_t byte) { out.push_back(static_cast<char>(byte)); };
    for (std::size_t i = 0; i < text.size(); ++i) {
        std::uint32_t codePoint = text[i];
        // The bounds test comes before text[i + 1] is read, so a high surrogate at the end counts
        // as unpaired. D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = U+1F600, and the extra ++i
        // skips the second half.
        if (IsHighSurrogate(text[i]) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) {
            codePoint = 0x10000 + ((codePoint - 0xD800) << 10) + (text[i + 1] - 0xDC00u);
            ++i;
        } else if (IsHighSurrogate(text[i]) || IsLowSurrogate(text[i])) {
            codePoint = kReplacementCharacter;
        }
        if (codePoint < 0x80) {
            put(codePoint);
        } else if (codePoint < 0x800) {
            put(0xC0 | (codePoint >> 6));
            put(0x80 | (codePoint & 0x3F));
        } else if (codePoint < 0x10000) {
            // Three bytes carry 4 + 6 + 6 bits: U+20AC becomes E2 82 AC.
            put(0xE0 | (codePoint >> 12));
            put(0x80 | ((codePoint >> 6) & 0x3F));
            put(0x80 | (codePoint & 0x3F));
        } else {
            put(0xF0 | (codePoint >> 18));
            put(0x80 | ((codePoint >> 12) & 0x3F));
            put(0x80 | ((codePoint >> 6) & 0x3F));
            put(0x80 | (codePoint & 0x3F));
        }
    }
}

}  // namespace

// Where assertions are compiled out, a negative capacity is treated as 0. Starting from 0 is fine,
// since ReallocateIFN then grows to exactly what the first append asks for.
FastString::FastString(std::int32_t initialCapacity)
    : m_buffer(
          std::make_unique<char16_t[]>(static_cast<std::size_t>(std::max(initialCapacity, 0)))),
      m_charsCapacity(std::max(initialCapacity, 0)) {
    assert(initialCapacity >= 0 && "FastString capacity cannot be negative");
}

// Position and capacity are exchanged for 0 so that they agree with the source's now null buffer:
// its next append finds no room and allocates. Its int control returns to the starting value as
// well.
FastString::FastString(FastString&& other) noexcept
    : m_stringGenerated(std::move(other.m_stringGenerated)),
      m_isStringGenerated(other.m_isStringGenerated),
      m_buffer(std::move(other.m_buffer)),
      m_bufferPos(std::exchange(other.m_bufferPos, 0)),
      m_charsCapacity(std::exchange(other.m_charsCapacity, 0)),
      m_replacement(std::move(other.m_replacement)),
      m_valueControlInt(std::exchange(other.m_valueControlInt, INT32_MIN)),
      m_valueControl(std::move(other.m_valueControl)),
      m_utf8Generated(std::move(other.m_utf8Generated)),
      m_isUtf8Generated(other.m_isUtf8Generated) {
    // Its caches were moved away; they describe nothing now.
    other.MarkStale();
}

FastString& FastString::operator=(FastString&& other) noexcept {
    // Moving a standard string or vector onto itself leaves its content unspecified, so
    // self-assignment must change nothing.
    if (this != &other) {
        m_stringGenerated = std::move(other.m_stringGenerated);
        m_isStringGenerated = other.m_isStringGenerated;
        m_buffer = std::move(other.m_buffer);
        m_bufferPos = std::exchange(other.m_bufferPos, 0);
        m_charsCapacity = std::exchange(other.m_charsCapacity, 0);
        m_replacement = std::move(other.m_replacement);
        m_valueControlInt = std::exchange(other.m_valueControlInt, INT32_MIN);
        m_valueControl = std::move(other.m_valueControl);
        m_utf8Generated = std::move(other.m_utf8Generated);
        m_isUtf8Generated = other.m_isUtf8Generated;
        other.MarkStale();
    }
    return *this;
}

FastString::~FastString() = default;

FastString& FastString::Set(std::u16string str) {
    // Rewinding first makes ReallocateIFN measure the room from the start of the buffer, not from
    // the end of the old text.
    m_bufferPos = 0;
    const std::int32_t length = ToLength(str.size());
    ReallocateIFN(length);
    std::copy_n(str.data(), length, m_buffer.get());
    m_bufferPos = length;
    // The move has to follow the copy above, because it empties str. Buffer and cache now hold the
    // same text, so only the UTF-8 form is out of date.
    m_stringGenerated = std::move(str);
    m_isStringGenerated = true;
    m_isUtf8Generated = false;
    return *this;
}

// The argument may view this builder's own Utf8() result: Clear only lowers the cache flags, and
// the cached string is not rewritten until the next Utf8() call.
FastString& FastString::Set(std::string_view utf8) {
    Clear();
    return Append(utf8);
}

FastString& FastString::Clear() {
    m_bufferPos = 0;
    MarkStale();
    return *this;
}

FastString& FastString::Append(std::u16string_view str) {
    MarkStale();
    const std::int32_t length = ToLength(str.size());
    ReallocateIFN(length);
    // The buffer pointer is fetched after the reserve, which may have replaced the allocation.
    std::copy_n(str.data(), length, m_buffer.get() + m_bufferPos);
    m_bufferPos += length;
    return *this;
}

FastString& FastString::Append(std::string_view utf8) {
    MarkStale();
    // No UTF-8 sequence decodes to more UTF-16 units than it has bytes.
    ReallocateIFN(ToLength(utf8.size()));
    const std::size_t size = utf8.size();
    std::size_t i = 0;
    while (i < size) {
        // Plain char may be signed; without the cast, bytes from 0x80 up could turn negative and
        // pass the ASCII test.
        const auto lead = static_cast<unsigned char>(utf8[i]);
        if (lead < 0x80) {
            Put(lead);
            ++i;
            continue;
        }
        // The lead fixes the length and the range of the second byte, which rules out overlong
        // forms, surrogates and code points above U+10FFFF.
        int length = 0;
        std::uint32_t codePoint = 0;
        unsigned char low = 0x80;
        unsigned char high = 0xBF;
        // C0 and C1 are left out because they could only begin overlong forms. They fall to the
        // last branch, as do stray continuation bytes and F5 to FF, and each costs one replacement
        // character.
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
            codePoint = lead & 0x1Fu;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            codePoint = lead & 0x0Fu;
            // E0 A0 80 is U+0800, the first code point that needs three bytes; ED 9F BF is U+D7FF,
            // the last one before the surrogates.
            low = lead == 0xE0 ? 0xA0 : 0x80;
            high = lead == 0xED ? 0x9F : 0xBF;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            codePoint = lead & 0x07u;
            // F0 90 80 80 is U+10000 and F4 8F BF BF is U+10FFFF, the two ends of the four-byte
            // range.
            low = lead == 0xF0 ? 0x90 : 0x80;
            high = lead == 0xF4 ? 0x8F : 0xBF;
        } else {
            Put(kReplacementCharacter);
            ++i;
            continue;
        }
        std::size_t next = i + 1;
        bool complete = true;
        for (int k = 1; k < length; ++k, ++next) {
            const auto byte = next < size ? static_cast<unsigned char>(utf8[next]) : 0;
            // For E2 82 41 the loop stops with next at 41, so the output is one U+FFFD followed by
            // "A". Input that ends inside a sequence takes the same path.
            if (next >= size || byte < low || byte > high) {
                complete = false;
                break;
            }
            codePoint = (codePoint << 6) | (byte & 0x3Fu);
            // Only the second byte has a special range; later ones may be anything from 80 to BF.
            low = 0x80;
            high = 0xBF;
        }
        // An incomplete sequence is replaced as a whole; decoding resumes at the byte that
        // broke it.
        i = next;
        if (!complete) {
            Put(kReplacementCharacter);
        } else if (codePoint >= 0x10000) {
            // U+1F600 leaves 0xF600, whose upper ten bits give D83D and lower ten DE00.
            codePoint -= 0x10000;
            Put(static_cast<char16_t>(0xD800 + (codePoint >> 10)));
            Put(static_cast<char16_t>(0xDC00 + (codePoint & 0x3FF)));
        } else {
            Put(static_cast<char16_t>(codePoint));
        }
    }
    return *this;
}

FastString& FastString::Append(const char* utf8) {
    // Constructing a string_view from a null pointer is undefined, so the test must come first.
    // The content does not change, so the caches stay valid.
    if (utf8 == nullptr) {
        return *this;
    }
    return Append(std::string_view(utf8));
}

FastString& FastString::Append(const FastString& other) {
    MarkStale();
    // The length is taken before m_bufferPos moves. Appending "ab" to itself therefore copies
    // units 0 and 1 to 2 and 3, and the ranges never overlap.
    const std::int32_t length = other.m_bufferPos;
    ReallocateIFN(length);
    // Read other's buffer only now: when other is this builder, the reserve may have moved it.
    std::copy_n(other.m_buffer.get(), length, m_buffer.get() + m_bufferPos);
    m_bufferPos += length;
    return *this;
}

FastString& FastString::Append(std::int32_t value) {
    const auto wide = static_cast<std::int64_t>(value);
    // Negating in 64 bits keeps INT32_MIN correct, as 2147483648 does not fit int32. A sign and
    // ten digits fit well within the 16 reserved.
    return AppendInteger(wide < 0, static_cast<std::uint64_t>(wide < 0 ? -wide : wide), 16);
}

FastString& FastString::Append(float value) {
    return AppendDecimal(static_cast<double>(value));
}

// The reserve must cover the sign and all digits, because Put does not check capacity.
FastString& FastString::AppendInteger(bool negative, std::uint64_t magnitude,
                                      std::int32_t reserve) {
    MarkStale();
    ReallocateIFN(reserve);
    if (negative) {
        Put(u'-');
    }
    const std::int32_t start = m_bufferPos;
    // The body runs at least once so that 0 gives "0". Digits come out lowest first: -42 is stored
    // as "-24", and reversing from start, which lies after the sign, restores the order.
    do {
        Put(static_cast<char16_t>(u'0' + magnitude % 10));
        magnitude /= 10;
    } while (magnitude != 0);
    std::reverse(m_buffer.get() + start, m_buffer.get() + m_bufferPos);
    return *this;
}

FastString& FastString::AppendDecimal(double value) {
    MarkStale();
    ReallocateIFN(32);
    // Zero must leave here, since multiplying it by ten would never end the scaling loop below.
    // Negative zero also compares equal and is written "0".
    if (value == 0.0) {
        Put(u'0');
        return *this;
    }
    // NaN and infinities are handled before any digit work: NaN fails every comparison below and
    // would reach the int64 conversion, which is undefined for it.
    if (std::isnan(value)) {
        return Append(std::u16string_view(u"NaN"));
    }
    if (std::isinf(value)) {
        return Append(std::u16string_view(value < 0.0 ? u"-Infinity" : u"Infinity"));
    }
    if (value < 0.0) {
        Put(u'-');
        value = -value;
    }
    const std::int32_t start = m_bufferPos;
    // 2^63: the first magnitude that does not fit the int64 the digits are taken from.
    if (value >= 9223372036854775808.0) {
        AppendLargeIntegerDigitsReversed(value);
    } else {
        // Scale until seven significant digits sit left of the point.
        std::int32_t decimals = 0;
        // 1.5 becomes 1500000 with decimals 6. Values from 1000000 up are not scaled, so they are
        // rounded to a whole number.
        while (value < 1000000.0) {
            value *= 10.0;
            ++decimals;
        }
        // At most 19 digits when nothing was scaled, else the digits, leading zeros, "0" and ".".
        // The 32 reserved above cover this unless the value is tiny.
        ReallocateIFN(std::max(19, decimals + 1) + 1);
        // Ties to even, done by hand so that the floating-point rounding mode does not matter.
        const double whole = std::floor(value);
        const double fraction = value - whole;
        auto mantissa = static_cast<std::int64_t>(whole);
        // 1000000.5 stays 1000000, while 1000001.5 becomes 1000002. The increment cannot overflow
        // int64, as doubles of 2^52 and more have no fraction.
        if (fraction > 0.5 || (fraction == 0.5 && (mantissa & 1) != 0)) {
            ++mantissa;
        }
        // Least significant digit first: trailing zeros of the fraction are dropped, the point
        // goes in once the fraction digits are used up, and the loop runs on until the integer
        // part has at least its "0".
        bool anyWritten = false;
        // 0.25 arrives as mantissa 2500000 with decimals 7. Five zeros are dropped, then "5", "2",
        // "." and "0" are written, which reverses to "0.25". For 100 (1000000 with decimals 4) no
        // fraction digit is written, so no point is either.
        do {
            const auto digit = static_cast<char16_t>(mantissa % 10);
            mantissa /= 10;
            const bool write = anyWritten || digit != 0 || decimals <= 0;
            if (write) {
                Put(static_cast<char16_t>(u'0' + digit));
                anyWritten = true;
            }
            --decimals;
            if (write && decimals == 0) {
                Put(u'.');
            }
        } while (mantissa != 0 || decimals >= 0);
    }
    // Both branches above leave their digits in reverse, so this one call serves them both; the
    // sign sits before start and is not moved.
    std::reverse(m_buffer.get() + start, m_buffer.get() + m_bufferPos);
    return *this;
}

void FastString::AppendLargeIntegerDigitsReversed(double value) {
    // Such a double is an integer, mantissa * 2^shift, up to 1024 bits wide; its exact digits
    // come from long division of 32-bit limbs.
    int exponent = 0;
    const double fraction = std::frexp(value, &exponent);
    // frexp gives a fraction in [0.5, 1), so scaling by 2^53 yields the whole significand as an
    // integer without loss.
    const auto mantissa = static_cast<std::uint64_t>(std::ldexp(fraction, 53));
    // The caller passes only finite values of 2^63 or more, so exponent is at least 64 and shift
    // at least 11. At the top, exponent 1024 puts the highest bit at 1023, the last one in the 32
    // limbs.
    const int shift = exponent - 53;
    std::array<std::uint32_t, 32> limbs{};
    for (int bit = 0; bit < 53; ++bit) {
        if (((mantissa >> bit) & 1u) != 0) {
            const int at = shift + bit;
            limbs[static_cast<std::size_t>(at / 32)] |= 1u << (at % 32);
        }
    }
    std::size_t used = limbs.size();
    const auto trim = [&] {
        while (used > 0 && limbs[used - 1] == 0) {
            --used;
        }
    };
    trim();
    // Truncated log10 plus one is the digit count; the second unit is a spare in case log10 rounds
    // down. 2^63 gives 18 + 2 = 20 for its 19 digits.
    ReallocateIFN(static_cast<std::int32_t>(std::log10(value)) + 2);
    while (used > 0) {
        std::uint64_t remainder = 0;
        // Each pass divides the whole number by ten from the top limb down, and the final
        // remainder is the next digit. A remainder is below 10, so each quotient fits 32 bits.
        for (std::size_t i = used; i-- > 0;) {
            const std::uint64_t current = (remainder << 32) | limbs[i];
            limbs[i] = static_cast<std::uint32_t>(current / 10);
            remainder = current % 10;
        }
        Put(static_cast<char16_t>(u'0' + remainder));
        trim();
    }
}

FastString& FastString::AppendCodePoint(char32_t codePoint) {
    MarkStale();
    // Two units cover the largest case, a surrogate pair.
    ReallocateIFN(2);
    if (codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF)) {
        Put(kReplacementCharacter);
    } else if (codePoint >= 0x10000) {
        const std::uint32_t offset = codePoint - 0x10000;
        Put(static_cast<char16_t>(0xD800 + (offset >> 10)));
        Put(static_cast<char16_t>(0xDC00 + (offset & 0x3FF)));
    } else {
        Put(static_cast<char16_t>(codePoint));
    }
    return *this;
}

FastString& FastString::Replace(std::u16string_view oldStr, std::u16string_view newStr) {
    assert(!oldStr.empty() && "FastString::Replace needs a non-empty string to look for");
    if (oldStr.empty() || m_bufferPos == 0) {
        return *this;
    }
    // Kept between calls so that a builder that keeps replacing stops allocating.
    m_replacement.reserve(static_cast<std::size_t>(m_bufferPos));
    // This view points into m_buffer, so the buffer must not be reallocated or written until the
    // scan is over; the result is gathered in m_replacement meanwhile.
    const std::u16string_view content(m_buffer.get(), static_cast<std::size_t>(m_bufferPos));
    std::size_t i = 0;
    while (i < content.size()) {
        // Moving past the whole match keeps inserted text from being searched again: replacing
        // "aa" with "b" in "aaa" gives "ba".
        if (content.substr(i).starts_with(oldStr)) {
            m_replacement.insert(m_replacement.end(), newStr.begin(), newStr.end());
            i += oldStr.size();
        } else {
            m_replacement.push_back(content[i]);
            ++i;
        }
    }
    const std::int32_t newLength = ToLength(m_replacement.size());
    if (newLength > m_bufferPos) {
        // m_bufferPos still holds the old length here, so asking for the difference makes room for
        // exactly newLength units.
        ReallocateIFN(newLength - m_bufferPos);
    }
    std::copy(m_replacement.begin(), m_replacement.end(), m_buffer.get());
    m_bufferPos = newLength;
    // The next call appends to this vector without clearing it, so it must be left empty; clear()
    // keeps its capacity.
    m_replacement.clear();
    MarkStale();
    return *this;
}

// The returned reference is to the cache itself: after a change, the next call rewrites that same
// string, so a caller that needs the old text must copy it.
const std::u16string& FastString::ToString() const {
    if (!m_isStringGenerated) {
        m_stringGenerated.assign(m_buffer.get(), static_cast<std::size_t>(m_bufferPos));
        m_isStringGenerated = true;
    }
    return m_stringGenerated;
}

const std::string& FastString::Utf8() const {
    if (!m_isUtf8Generated) {
        m_utf8Generated.clear();
        AppendUtf8(std::u16string_view(m_buffer.get(), static_cast<std::size_t>(m_bufferPos)),
                   m_utf8Generated);
        m_isUtf8Generated = true;
    }
    return m_utf8Generated;
}

// Because the stored control starts at INT32_MIN, a first call with that very value returns false.
// This control is separate from the one kept by the template overload, so neither disturbs the
// other.
bool FastString::IsModified(std::int32_t newControlValue) {
    if (newControlValue == m_valueControlInt) {
        return false;
    }
    m_valueControlInt = newControlValue;
    return true;
}

std::string FastString::ToUtf8(std::u16string_view text) {
    std::string out;
    out.reserve(text.size());
    AppendUtf8(text, out);
    return out;
}

// Every writer must call this before Put or a copy, and must fetch buffer pointers afterwards.
void FastString::ReallocateIFN(std::int32_t nbCharsToAdd) {
    if (m_bufferPos + nbCharsToAdd <= m_charsCapacity) {
        return;
    }
    // At least double, so that appending one unit at a time stays linear overall.
    const std::int32_t newCapacity = std::max(m_charsCapacity + nbCharsToAdd, 2 * m_charsCapacity);
    auto newBuffer = std::make_unique<char16_t[]>(static_cast<std::size_t>(newCapacity));
    std::copy_n(m_buffer.get(), m_charsCapacity, newBuffer.get());
    m_buffer = std::move(newBuffer);
    m_charsCapacity = newCapacity;
}

}  // namespace brisko
