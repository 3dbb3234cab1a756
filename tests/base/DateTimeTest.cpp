// The date-time value: calendar arithmetic, the packed binary form and the text form.
#include "base/DateTime.h"

#include <gtest/gtest.h>

#include <chrono>

using Beatclash::Platform::DateTime;
using Kind = DateTime::Kind;

// Builds each date from its parts and then reads every part back, so an error in either direction
// of the calendar arithmetic shows. A tick is 100 ns, counted from 0001-01-01. For example,
// 1970-01-01 lies 719162 days later, and 719162 * 864000000000 ticks per day gives
// 621355968000000000.
TEST(DateTime, CalendarFieldsAndTicks) {
    struct Case {
        int year, month, day, hour, minute, second;
        std::int64_t ticks;
        // The day of the year counts from 1, so 2000-02-29 is 31 + 29 = 60. The day of the week
        // counts from 0 for Sunday, which 2023-12-31 was.
        int dayOfYear, dayOfWeek;
    };
    // The rows include both ends of the calendar and the last days of a leap and a common year. A
    // second has 10000000 ticks and MAX_TICKS is the last one of its second, so the whole second
    // in the final row lies 9999999 below it.
    const Case cases[] = {
        {1, 1, 1, 0, 0, 0, 0, 1, 1},
        {1970, 1, 1, 0, 0, 0, 621355968000000000, 1, 4},
        {2000, 1, 1, 0, 0, 0, 630822816000000000, 1, 6},
        {2000, 2, 29, 12, 30, 15, 630874242150000000, 60, 2},
        {2024, 12, 31, 23, 59, 59, 638712863990000000, 366, 2},
        {2023, 12, 31, 0, 0, 0, 638395776000000000, 365, 0},
        {9999, 12, 31, 23, 59, 59, DateTime::MAX_TICKS - 9999999, 365, 5},
    };
    for (const Case& c : cases) {
        const auto t = DateTime::FromParts(c.year, c.month, c.day, c.hour, c.minute, c.second);
        // Must be an ASSERT: the checks below dereference the result.
        ASSERT_TRUE(t) << c.year << "-" << c.month << "-" << c.day;
        EXPECT_EQ(t->Ticks(), c.ticks) << t->ToText();
        EXPECT_EQ(t->Year(), c.year);
        EXPECT_EQ(t->Month(), c.month);
        EXPECT_EQ(t->Day(), c.day);
        EXPECT_EQ(t->Hour(), c.hour);
        EXPECT_EQ(t->Minute(), c.minute);
        EXPECT_EQ(t->Second(), c.second);
        EXPECT_EQ(t->DayOfYear(), c.dayOfYear) << t->ToText();
        EXPECT_EQ(t->DayOfWeek(), c.dayOfWeek) << t->ToText();
    }
    // Parts that name no date give an empty result instead of rolling over into the next month,
    // year or day.
    EXPECT_FALSE(DateTime::FromParts(2023, 2, 29));
    EXPECT_FALSE(DateTime::FromParts(2024, 13, 1));
    EXPECT_FALSE(DateTime::FromParts(0, 1, 1));
    EXPECT_FALSE(DateTime::FromParts(2024, 1, 1, 24));
}

// A result past either end of the calendar is held at that end; it neither wraps nor fails.
TEST(DateTime, ArithmeticCrossesMonthsAndYearsAndStopsAtTheCalendarsEnds) {
    const auto newYearsEve = *DateTime::FromParts(2023, 12, 31, 23, 0, 0);
    // 3600.5 seconds after 23:00 is half a second past midnight, so day, month and year all change
    // at once. The half second is 5000000 ticks, which the text form prints as seven digits.
    const DateTime next = newYearsEve.AddSeconds(3600.5);
    EXPECT_EQ(next.ToText(), "2024-01-01 00:00:00.5000000");
    EXPECT_EQ(next.DayOfYear(), 1);
    // 31 days lead to 31 January and 29 more to the leap day, 31 + 29 = 60. The time of day stays
    // as it was.
    EXPECT_EQ(newYearsEve.AddDays(60).ToText(), "2024-02-29 23:00:00");
    EXPECT_EQ(newYearsEve.AddDays(-365).ToText(), "2022-12-31 23:00:00");
    // The difference is signed: positive when the argument is the earlier of the two.
    EXPECT_DOUBLE_EQ(next.SecondsSince(newYearsEve), 3600.5);
    EXPECT_DOUBLE_EQ(newYearsEve.SecondsSince(next), -3600.5);
    EXPECT_EQ(DateTime::MinValue().AddDays(-1), DateTime::MinValue());
    EXPECT_EQ(DateTime::MaxValue().AddSeconds(1), DateTime::MaxValue());
    // Date() drops the time of day, here the half second.
    EXPECT_EQ(next.Date().ToText(), "2024-01-01 00:00:00");
}

// The largest tick count, about 3.16e18, is below 2^62, about 4.61e18. That leaves bits 62 and 63
// free to hold the kind without touching the ticks.
TEST(DateTime, PackedFormCarriesTheKindInTheTopBits) {
    const std::int64_t ticks = 621355968000000000;  // 1970-01-01
    struct Case {
        Kind kind;
        std::int64_t packed;
    };
    // Unspecified leaves both bits clear, Utc sets bit 62 and Local sets bit 63. Bit 63 is the
    // sign bit, so the Local value is put together in unsigned arithmetic and cast back.
    const Case cases[] = {
        {Kind::Unspecified, ticks},
        {Kind::Utc, ticks + (std::int64_t{1} << 62)},
        {Kind::Local, static_cast<std::int64_t>(static_cast<std::uint64_t>(ticks) | (std::uint64_t{1} << 63))},
    };
    for (const Case& c : cases) {
        const DateTime t = *DateTime::FromTicks(ticks, c.kind);
        EXPECT_EQ(t.ToBinary(), c.packed);
        const auto back = DateTime::FromBinary(c.packed);
        ASSERT_TRUE(back);
        EXPECT_EQ(back->Ticks(), ticks);
        EXPECT_EQ(back->GetKind(), c.kind);
    }
    EXPECT_LT(cases[2].packed, 0);  // local date-times pack to negative numbers
    // Ticks beyond 9999-12-31 are no date-time.
    EXPECT_FALSE(DateTime::FromBinary(DateTime::MAX_TICKS + 1));
    // Negative ticks would lie before 0001-01-01.
    EXPECT_FALSE(DateTime::FromTicks(-1));
}

TEST(DateTime, TextFormReadsBackExactly) {
    // The last two samples need all seven fraction digits: one tick is .0000001, and 999 ms plus
    // 9999 ticks is 9990000 + 9999 = 9999999 ticks, or .9999999.
    const DateTime samples[] = {
        DateTime::MinValue(),
        DateTime::MaxValue(),
        *DateTime::FromParts(2024, 3, 5, 14, 7, 9),
        DateTime::FromParts(2024, 3, 5, 14, 7, 9)->AddTicks(1),
        DateTime::FromParts(1999, 12, 31, 23, 59, 59, 999)->AddTicks(9999),
    };
    for (const DateTime& t : samples) {
        // Samples with a fraction need the lenient reading, since the strict one refuses
        // fractions.
        const auto back = DateTime::Parse(t.ToText(), DateTime::Reading::Lenient);
        ASSERT_TRUE(back) << t.ToText();
        EXPECT_EQ(back->Ticks(), t.Ticks()) << t.ToText();
    }
    // With no fraction to show, the text ends at the seconds.
    EXPECT_EQ(DateTime::FromParts(2024, 3, 5, 14, 7, 9)->ToText(), "2024-03-05 14:07:09");
}

// One parser, two readings: the strict one takes only the written form of whole seconds,
// the lenient one also the shorter, finer and marked ISO forms. Both refuse what is no date.
TEST(DateTime, TheStrictReadingTakesOnlyTheWrittenFormTheLenientOneMore) {
    struct Case {
        const char* text;
        const char* strict;   // the text read strictly, or null when refused
        const char* lenient;  // the same, read leniently
    };
    // Fractions may have one to seven digits, since a tick is the seventh decimal place: .25
    // becomes 2500000 ticks, while eight digits or a bare dot are refused. Month and day need two
    // digits in both readings, and hour 24 is refused like hour 25.
    const Case cases[] = {
        {"2024-03-05 14:07:09", "2024-03-05 14:07:09", "2024-03-05 14:07:09"},
        {"2024-03-05T14:07:09", "2024-03-05 14:07:09", "2024-03-05 14:07:09"},
        {"2024-02-29 23:59:59", "2024-02-29 23:59:59", "2024-02-29 23:59:59"},
        {"0001-01-01 00:00:00", "0001-01-01 00:00:00", "0001-01-01 00:00:00"},
        {"2024-03-05", nullptr, "2024-03-05 00:00:00"},
        {"  2024-03-05 14:07  ", nullptr, "2024-03-05 14:07:00"},
        {"2024-03-05 14:07", nullptr, "2024-03-05 14:07:00"},
        {"2024-03-05t14:07:09", nullptr, "2024-03-05 14:07:09"},
        {" 2024-03-05 14:07:09", nullptr, "2024-03-05 14:07:09"},
        {"2024-03-05 14:07:09.25", nullptr, "2024-03-05 14:07:09.2500000"},
        {"2024-03-05T14:07:09Z", nullptr, "2024-03-05 14:07:09"},
        {"", nullptr, nullptr},
        {"garbage", nullptr, nullptr},
        {"2024-3-5", nullptr, nullptr},
        {"2024-3-05 14:07:09", nullptr, nullptr},
        {"+024-03-05 14:07:09", nullptr, nullptr},
        {"0000-01-01 00:00:00", nullptr, nullptr},
        {"2023-02-29 10:00:00", nullptr, nullptr},
        {"2024-02-30", nullptr, nullptr},
        {"2024-03-05 24:00:00", nullptr, nullptr},
        {"2024-03-05 25:00", nullptr, nullptr},
        {"2024-03-05 14:60:00", nullptr, nullptr},
        {"2024-03-05 14:07:60", nullptr, nullptr},
        {"2024-03-05 14:07:09.", nullptr, nullptr},
        {"2024-03-05 14:07:09.12345678", nullptr, nullptr},
        {"2024-03-05 14:07:09x", nullptr, nullptr},
        {"2024-03-05x", nullptr, nullptr},
        {"2024-03-05_14:07:09", nullptr, nullptr},
        {"3/5/2024 2:07:09 PM", nullptr, nullptr},
    };
    for (const Case& c : cases) {
        const auto strict = DateTime::Parse(c.text, DateTime::Reading::Strict);
        const auto lenient = DateTime::Parse(c.text, DateTime::Reading::Lenient);
        // A refusal is turned into the word "refused" on both sides, so a null expectation is
        // never used as a string.
        EXPECT_EQ(strict ? strict->ToText() : "refused", c.strict ? c.strict : "refused") << '"' << c.text << '"';
        EXPECT_EQ(lenient ? lenient->ToText() : "refused", c.lenient ? c.lenient : "refused") << '"' << c.text << '"';
    }
    // The kind asked for is kept; only the lenient reading's 'Z' makes it UTC.
    EXPECT_EQ(DateTime::Parse("2024-03-05 14:07:09", DateTime::Reading::Strict, Kind::Local)->GetKind(), Kind::Local);
    EXPECT_EQ(DateTime::Parse("2024-03-05", DateTime::Reading::Lenient, Kind::Local)->GetKind(), Kind::Local);
    // The marker wins over the kind passed in: Local was asked for, yet the result is Utc.
    EXPECT_EQ(DateTime::Parse("2024-03-05T14:07:09.25Z", DateTime::Reading::Lenient, Kind::Local)->GetKind(),
              Kind::Utc);
}

TEST(DateTime, FromTheEngineClocksLocalTime) {
    using namespace std::chrono;
    // A microsecond is ten ticks, so 250 of them are 2500 ticks and print as .0002500.
    const local_time<microseconds> t{local_days{year{2024} / March / 5}.time_since_epoch() + hours(14) + minutes(7) +
                                     seconds(9) + microseconds(250)};
    const DateTime d = DateTime::FromLocalTime(t);
    EXPECT_EQ(d.GetKind(), Kind::Local);
    EXPECT_EQ(d.ToText(), "2024-03-05 14:07:09.0002500");
    EXPECT_EQ(d.ToLocalTime(), t) << "and back";
    // Both edges are whole numbers of microseconds, so the trip through the clock's type loses no
    // ticks.
    for (const DateTime edge : {DateTime::MinValue(), *DateTime::FromParts(9999, 12, 31, 23, 59, 58, 999)}) {
        EXPECT_EQ(DateTime::FromLocalTime(edge.ToLocalTime()), edge) << edge.ToText();
    }
    // A default time_point of the system clock is 1970-01-01 in UTC, the same tick count as in the
    // calendar table.
    const DateTime epoch = DateTime::FromSystemTime(system_clock::time_point{});
    EXPECT_EQ(epoch.GetKind(), Kind::Utc);
    EXPECT_EQ(epoch.Ticks(), 621355968000000000);
}
