// Packing and unpacking dates, and the device's local time.
#include "screens/PackedDate.h"

#include <charconv>
#include <ctime>

namespace brisko {

namespace {
constexpr int KindShift = 62;
// The low 62 bits hold the ticks. MaxTicks is about 3.16e18 and 2^62 about 4.61e18, so a valid
// tick count never reaches the kind bits above it.
constexpr std::uint64_t TicksMask = (std::uint64_t{1} << KindShift) - 1;
}  // namespace

std::int64_t PackedDate::utcTicksOf(std::chrono::system_clock::time_point instant) {
    // Floor rounds down on both sides of 1970, so a finer clock reading lands in the tick that
    // contains it.
    return std::chrono::floor<Ticks>(instant.time_since_epoch()).count() + UnixEpochTicks;
}

std::int64_t PackedDate::localOffsetTicks(std::int64_t utcTicks) {
    const std::int64_t sinceEpoch = utcTicks - UnixEpochTicks;
    // Floored, so that an instant just before a clock change reads the old offset.
    std::int64_t seconds = sinceEpoch / TicksPerSecond;
    // Integer division rounds toward zero: for sinceEpoch = -1 it gives 0 with remainder -1, and
    // the step down gives second -1, which contains that tick.
    if (sinceEpoch % TicksPerSecond < 0)
        --seconds;
    const auto at = static_cast<std::time_t>(seconds);
    std::tm local{};
    // When the C library cannot break the time down, the offset is 0 and local time equals UTC.
    if (localtime_r(&at, &local) == nullptr)
        return 0;
    return static_cast<std::int64_t>(local.tm_gmtoff) * TicksPerSecond;
}

PackedDate PackedDate::LocalTime(std::chrono::system_clock::time_point instant) {
    const std::int64_t utc = utcTicksOf(instant);
    return PackedDate(utc + localOffsetTicks(utc), Kind::Local, utc);
}

PackedDate PackedDate::UtcTime(std::chrono::system_clock::time_point instant) {
    const std::int64_t utc = utcTicksOf(instant);
    return PackedDate(utc, Kind::Utc, utc);
}

std::optional<PackedDate> PackedDate::FromBinary(std::int64_t packed) {
    const auto bits = static_cast<std::uint64_t>(packed);
    const auto kind = static_cast<std::int32_t>(bits >> KindShift);
    const auto ticks = static_cast<std::int64_t>(bits & TicksMask);
    // The mask has cleared the top two bits, so ticks cannot be negative and only the upper bound
    // needs a test.
    if (kind > static_cast<std::int32_t>(Kind::Local) || ticks > MaxTicks)
        return std::nullopt;
    if (kind != static_cast<std::int32_t>(Kind::Local))
        return PackedDate(ticks, static_cast<Kind>(kind), ticks);
    const std::int64_t local = ticks + localOffsetTicks(ticks);
    // Near either end of the range the offset can carry a date out: ticks 0 at an offset of -5
    // hours would give -180,000,000,000.
    if (local < 0 || local > MaxTicks)
        return std::nullopt;
    return PackedDate(local, Kind::Local, ticks);
}

std::int64_t PackedDate::ToBinary() const {
    // Local is 2, so the shift sets bit 63 and a packed local date comes out as a negative number.
    const auto ticks = static_cast<std::uint64_t>(kind_ == Kind::Local ? utcTicks_ : ticks_);
    return static_cast<std::int64_t>((static_cast<std::uint64_t>(kind_) << KindShift) | ticks);
}

std::optional<std::int64_t> PackedDate::ParseDecimal(std::string_view text) {
    std::int64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // from_chars skips no spaces and takes no plus sign, and it reports overflow through error.
    // For "12x" it succeeds but stops at the x, which the comparison with end catches.
    if (text.empty() || error != std::errc() || stop != end)
        return std::nullopt;
    return value;
}

}  // namespace brisko
