// A date as the stored settings keep it: 100-nanosecond ticks since 0001-01-01 00:00:00
// (proleptic Gregorian) and a kind, packed into one signed 64-bit number.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <ratio>
#include <string>
#include <string_view>

namespace brisko {

class PackedDate {
  public:
    // Bits 62 and 63 of the packed form.
    enum class Kind : std::int32_t { Unspecified = 0, Utc = 1, Local = 2 };

    // A span of time in ticks, the unit of the packed form.
    using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;

    static constexpr std::int64_t TicksPerSecond = 10'000'000;
    // 1970-01-01 00:00:00, where the system clock counts from.
    static constexpr std::int64_t UnixEpochTicks = 621'355'968'000'000'000;
    // 9999-12-31 23:59:59.9999999, the latest date the form holds.
    static constexpr std::int64_t MaxTicks = 3'155'378'975'999'999'999;

    // The earliest date (ticks 0), which stands for no date.
    static PackedDate MinValue() { return PackedDate(0, Kind::Unspecified, 0); }
    // The latest date, unspecified.
    static PackedDate MaxValue() { return PackedDate(MaxTicks, Kind::Unspecified, MaxTicks); }
    // The instant on the device's local clock (its zone as the TZ rules give it then).
    static PackedDate LocalTime(std::chrono::system_clock::time_point instant);
    static PackedDate UtcTime(std::chrono::system_clock::time_point instant);

    // Nothing for kind 3, for ticks past MaxTicks, or for a local date that falls outside the
    // form's range once turned to this device's local time.
    static std::optional<PackedDate> FromBinary(std::int64_t packed);
    // A local date packs the ticks of the same instant in UTC: its top bit is set.
    std::int64_t ToBinary() const;

    // The signed decimal form the stored settings keep; nothing unless the whole text is an
    // optional minus sign and digits within 64 bits.
    static std::optional<std::int64_t> ParseDecimal(std::string_view text);

    // Ticks on the date's own clock: local ticks for a local date.
    std::int64_t ticks() const { return ticks_; }
    Kind kind() const { return kind_; }

    // As date arithmetic has it: the difference of the ticks, whatever the kinds.
    friend Ticks operator-(const PackedDate& a, const PackedDate& b) {
        return Ticks(a.ticks_ - b.ticks_);
    }

  private:
    PackedDate(std::int64_t ticks, Kind kind, std::int64_t utcTicks)
        : ticks_(ticks), kind_(kind), utcTicks_(utcTicks) {}
    static std::int64_t utcTicksOf(std::chrono::system_clock::time_point instant);
    // The device's offset from UTC at that instant, in ticks.
    static std::int64_t localOffsetTicks(std::int64_t utcTicks);

    std::int64_t ticks_;
    Kind kind_;
    // A local date remembers the instant it stands for, so that packing it again gives the
    // same number even in the hour a clock change repeats.
    std::int64_t utcTicks_;
};

}  // namespace brisko
