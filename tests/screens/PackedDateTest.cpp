// The packed date form: its numbers, what it refuses, and local dates across time zones.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <ostream>
#include <string>

#include "screens/PackedDate.h"
#include "support/CaseName.h"
#include "support/TimeZone.h"

namespace {

using brisko::PackedDate;
using namespace std::chrono_literals;
using Clock = std::chrono::system_clock;

// 2026-01-01 00:00:00 UTC.
constexpr Clock::time_point NewYear{std::chrono::seconds(1'767'225'600)};
// Ticks from the first instant of year 1 to NewYear: 621355968000000000 up to the start of 1970,
// plus 1767225600 seconds of 10000000 ticks each. It is written out so that the tests don't take
// it from the code they check.
constexpr std::int64_t NewYearTicks = 639'028'224'000'000'000;
constexpr std::int64_t Hour = 3600 * PackedDate::TicksPerSecond;

TEST(PackedDateTest, PacksTheKindIntoTheTopBits) {
    // POSIX zone strings count hours west of UTC, so "JST-9" is nine hours ahead.
    testing_support::TimeZone zone("JST-9");
    EXPECT_EQ(PackedDate::MaxValue().ToBinary(), 3155378975999999999);
    EXPECT_EQ(std::to_string(PackedDate::MaxValue().ToBinary()), "3155378975999999999");
    EXPECT_EQ(PackedDate::MinValue().ToBinary(), 0);
    // The kind sits in the two top bits, 1 for UTC, and the ticks below them. Even MaxTicks is
    // under 2^62, so the two never overlap.
    EXPECT_EQ(PackedDate::UtcTime(NewYear).ToBinary(), NewYearTicks | (std::int64_t{1} << 62));
    // A local date packs the UTC ticks of its instant with kind 2: the top bit is set.
    const PackedDate local = PackedDate::LocalTime(NewYear);
    // The object holds wall-clock ticks, 09:00 in this zone; ToBinary takes the nine hours off
    // again.
    EXPECT_EQ(local.ticks(), NewYearTicks + 9 * Hour);
    EXPECT_EQ(local.ToBinary(),
              static_cast<std::int64_t>(static_cast<std::uint64_t>(NewYearTicks) | (1ull << 63)));
    // The sign bit makes the number negative: 639028224000000000 - 9223372036854775808.
    EXPECT_EQ(std::to_string(local.ToBinary()), "-8584343812854775808");
}

struct UnpackCase {
    const char* description;
    std::int64_t packed;
    bool valid;
};

// GoogleTest finds this by argument type and puts the description in failure messages instead of
// the raw bytes of the struct.
void PrintTo(const UnpackCase& c, std::ostream* os) {
    *os << c.description;
}

class PackedDateUnpackTest : public ::testing::TestWithParam<UnpackCase> {};

TEST_P(PackedDateUnpackTest, RefusesWhatIsNoDate) {
    // The zone matters to the local cases: at UTC-5 tick 0 becomes five hours below zero and is
    // refused, while a zone at or east of UTC would keep it in range.
    testing_support::TimeZone zone("EST5");
    const auto& c = GetParam();
    const auto date = PackedDate::FromBinary(c.packed);
    ASSERT_EQ(date.has_value(), c.valid);
    if (date) {
        EXPECT_EQ(date->ToBinary(), c.packed) << "it packs back to the same number";
    }
}

// Both limits are tested at the edge: MaxTicks passes with kind 0 and kind 1, one tick more fails.
// The shifts are unsigned because bit 63 doesn't fit a positive int64.
INSTANTIATE_TEST_SUITE_P(
    Numbers, PackedDateUnpackTest,
    ::testing::Values(
        UnpackCase{"the earliest date", 0, true},
        UnpackCase{"the latest date", PackedDate::MaxTicks, true},
        UnpackCase{"one tick past the latest", PackedDate::MaxTicks + 1, false},
        UnpackCase{"a UTC date", NewYearTicks | (std::int64_t{1} << 62), true},
        UnpackCase{"the latest UTC date", PackedDate::MaxTicks | (std::int64_t{1} << 62), true},
        UnpackCase{"kind 3", NewYearTicks | static_cast<std::int64_t>(3ull << 62), false},
        UnpackCase{"every bit set, kind 3", -1, false},
        UnpackCase{"a local date", static_cast<std::int64_t>(NewYearTicks | (1ull << 63)), true},
        // Five hours west of UTC, the first instant is a local time before the year 1.
        UnpackCase{"a local date before the year 1 here", static_cast<std::int64_t>(1ull << 63),
                   false}),
    [](const auto& info) { return testing_support::caseName(info.param.description); });

struct DecimalCase {
    const char* text;
    bool valid;
    // Compared only when `valid` is true.
    std::int64_t value;
};

// The quotes make the empty text and the stray spaces visible.
void PrintTo(const DecimalCase& c, std::ostream* os) {
    *os << '"' << c.text << '"';
}

class PackedDateDecimalTest : public ::testing::TestWithParam<DecimalCase> {};

TEST_P(PackedDateDecimalTest, ReadsOnlyAWholeSignedDecimal) {
    const auto& c = GetParam();
    const auto value = PackedDate::ParseDecimal(c.text);
    ASSERT_EQ(value.has_value(), c.valid) << '"' << c.text << '"';
    if (value) {
        EXPECT_EQ(*value, c.value);
    }
}

// The last two texts lie one beyond each end of int64, so they must fail rather than wrap or
// clamp. With no name generator here, the cases are numbered.
INSTANTIATE_TEST_SUITE_P(
    Texts, PackedDateDecimalTest,
    ::testing::Values(DecimalCase{"3155378975999999999", true, 3155378975999999999},
                      DecimalCase{"-8584343812854775808", true, -8584343812854775807 - 1},
                      DecimalCase{"-0", true, 0}, DecimalCase{"", false, 0},
                      DecimalCase{"-", false, 0}, DecimalCase{"+5", false, 0},
                      DecimalCase{" 5", false, 0}, DecimalCase{"5 ", false, 0},
                      DecimalCase{"12x", false, 0}, DecimalCase{"not a number", false, 0},
                      DecimalCase{"9223372036854775808", false, 0},
                      DecimalCase{"-9223372036854775809", false, 0}));

struct ZoneCase {
    const char* description;
    const char* writtenIn;
    const char* readIn;
    Clock::time_point instant;
    // In ticks, negative west of UTC.
    std::int64_t readOffset;  // the reading zone's offset from UTC at the instant
};

void PrintTo(const ZoneCase& c, std::ostream* os) {
    *os << c.description;
}

class PackedDateZoneTest : public ::testing::TestWithParam<ZoneCase> {};

// What this game wrote for a local time reads back as the same instant in local time, whatever
// the zone was when it was written.
TEST_P(PackedDateZoneTest, ALocalDateReadsAsTheSameInstantInTheReadersZone) {
    const auto& c = GetParam();
    // Must be set before LocalTime, which converts with the zone in force.
    testing_support::TimeZone zone(c.writtenIn);
    const std::int64_t packed = PackedDate::LocalTime(c.instant).ToBinary();
    ASSERT_LT(packed, 0);

    // From here on the reader's zone applies, also to the expected values below. Tokyo to New York
    // in winter: packed at 09:00 on 1 January, read as 19:00 on 31 December.
    testing_support::TimeZone::set(c.readIn);
    const auto read = PackedDate::FromBinary(packed);
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->kind(), PackedDate::Kind::Local);
    EXPECT_EQ(read->ticks(), PackedDate::UtcTime(c.instant).ticks() + c.readOffset);
    EXPECT_EQ(read->ticks(), PackedDate::LocalTime(c.instant).ticks()) << "as read from the clock";
    // Packing now removes the reader's offset, not the writer's, and must still reach the same UTC
    // ticks.
    EXPECT_EQ(read->ToBinary(), packed) << "and packs back to the same number";
}

constexpr Clock::time_point Midsummer = NewYear + std::chrono::days(180);
// 2026-11-01 06:30 UTC: 01:30 EST in New York, the second time its clocks show 01:30 that
// night (01:30 EDT came an hour earlier).
constexpr Clock::time_point RepeatedHour = NewYear + std::chrono::days(304) + 6h + 30min;
// Daylight time runs from the second Sunday of March to the first Sunday of November, which in
// 2026 is 1 November, the day of RepeatedHour.
constexpr const char* NewYork = "EST5EDT,M3.2.0,M11.1.0";

// In the repeated hour 01:30 alone fits two instants. Reading must choose -5 hours, not -4, and
// packing in New York must give 06:30 UTC, not 05:30.
INSTANTIATE_TEST_SUITE_P(
    Zones, PackedDateZoneTest,
    ::testing::Values(
        ZoneCase{"Tokyo to Tokyo", "JST-9", "JST-9", NewYear, 9 * Hour},
        ZoneCase{"Tokyo to New York in winter", "JST-9", NewYork, NewYear, -5 * Hour},
        ZoneCase{"New York in summer to New York", NewYork, NewYork, Midsummer, -4 * Hour},
        ZoneCase{"New York to Kathmandu", NewYork, "NPT-5:45", Midsummer,
                 5 * Hour + 45 * Hour / 60},
        ZoneCase{"fourteen hours east to eleven west", "<+14>-14", "<-11>11", NewYear, -11 * Hour},
        ZoneCase{"UTC to New York in the repeated hour", "UTC0", NewYork, RepeatedHour, -5 * Hour},
        ZoneCase{"New York in the repeated hour to UTC", NewYork, "UTC0", RepeatedHour, 0}),
    [](const auto& info) { return testing_support::caseName(info.param.description); });

}  // namespace
