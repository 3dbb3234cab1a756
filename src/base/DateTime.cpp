/*
 * Turns calendar parts, clock times, packed integers and text into one tick count, and back again.
 * Input outside 0..MAX_TICKS is either refused or clamped on the way in, so the getters can use
 * plain division and remainder on a count that is not negative. Day and second arithmetic ends in
 * AddTicks, which does the clamping. Parse reads its text through a small cursor, has FromParts
 * check the date and time, and adds the fraction last.
 */
#include "base/DateTime.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>

namespace Beatclash::Platform {

namespace {

using namespace std::chrono;

// The low 62 bits. MAX_TICKS is about 3.16e18 and 2^62 about 4.61e18, so a valid tick count does
// not reach the kind bits.
constexpr std::uint64_t TICKS_MASK = (std::uint64_t{1} << 62) - 1;
constexpr int KIND_SHIFT = 62;

// Day 0 of the tick scale. sys_days counts from 1970, so subtracting this turns a Unix day number
// into days since 0001-01-01.
constexpr sys_days EPOCH = sys_days(year{1} / January / 1);
// Days from 0001-01-01 to 1970-01-01.
constexpr std::int64_t UNIX_EPOCH_DAYS = (sys_days(year{1970} / January / 1) - EPOCH).count();

DateTime::Kind KindFromBits(std::uint64_t bits) {
    switch (bits) {
        case 0:
            return DateTime::Kind::Unspecified;
        case 1:
            return DateTime::Kind::Utc;
        // Takes both 2 and 3, so a value packed with kind 3 is written back by ToBinary with kind
        // 2.
        default:
            return DateTime::Kind::Local;
    }
}

// Microseconds since 1970-01-01 to ticks since 0001-01-01, saturating.
std::int64_t TicksFromUnixMicroseconds(std::int64_t micros) {
    constexpr std::int64_t offset = UNIX_EPOCH_DAYS * DateTime::TICKS_PER_DAY;
    // Both limits are in microseconds and are tested before the multiplication by 10, which could
    // overflow for a far-off time.
    constexpr std::int64_t lowest = -offset / 10;
    constexpr std::int64_t highest = (DateTime::MAX_TICKS - offset) / 10;
    if (micros <= lowest) return 0;
    if (micros >= highest) return DateTime::MAX_TICKS;
    return offset + micros * 10;
}

// Reads a text from left to right. Take and Number move on only when they succeed, so after a
// failed try another form can be tried at the same place.
struct Cursor {
    std::string_view text;
    std::size_t at = 0;

    bool Done() const { return at >= text.size(); }
    char Peek() const { return Done() ? '\0' : text[at]; }
    bool Take(char c) {
        if (Peek() != c) return false;
        ++at;
        return true;
    }
    // Exactly `digits` decimal digits.
    std::optional<int> Number(int digits) {
        if (at + static_cast<std::size_t>(digits) > text.size()) return std::nullopt;
        int value = 0;
        for (int i = 0; i < digits; ++i) {
            const char c = text[at + static_cast<std::size_t>(i)];
            if (c < '0' || c > '9') return std::nullopt;
            value = value * 10 + (c - '0');
        }
        at += static_cast<std::size_t>(digits);
        return value;
    }
};

// isspace is undefined for negative values, which a plain char can hold, hence the cast.
bool IsBlank(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

}  // namespace

std::optional<DateTime> DateTime::FromTicks(std::int64_t ticks, Kind kind) {
    if (ticks < 0 || ticks > MAX_TICKS) return std::nullopt;
    return DateTime(ticks, kind);
}

std::optional<DateTime> DateTime::FromParts(int yearValue, int monthValue, int dayValue, int hour, int minute,
                                            int second, int millisecond, Kind kind) {
    // These ranges make the casts to unsigned below harmless. Whether the day exists in its month
    // is left to ok(): February 30 passes here and fails there.
    if (yearValue < 1 || yearValue > 9999 || monthValue < 1 || monthValue > 12 || dayValue < 1 || dayValue > 31 ||
        hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || millisecond < 0 ||
        millisecond > 999) {
        return std::nullopt;
    }
    const year_month_day date{year{yearValue}, month{static_cast<unsigned>(monthValue)},
                              day{static_cast<unsigned>(dayValue)}};
    if (!date.ok()) return std::nullopt;
    const std::int64_t days = (sys_days(date) - EPOCH).count();
    // For 0001-01-02 01:00:00 this is one day, 864,000,000,000 ticks, plus 36,000,000,000 for the
    // hour.
    const std::int64_t ticks = days * TICKS_PER_DAY +
                               (static_cast<std::int64_t>(hour) * 3600 + minute * 60 + second) * TICKS_PER_SECOND +
                               static_cast<std::int64_t>(millisecond) * TICKS_PER_MILLISECOND;
    return DateTime(ticks, kind);
}

DateTime DateTime::FromLocalTime(local_time<microseconds> time) {
    return DateTime(TicksFromUnixMicroseconds(time.time_since_epoch().count()), Kind::Local);
}

local_time<microseconds> DateTime::ToLocalTime() const {
    const std::int64_t sinceUnixEpoch = ticks_ - UNIX_EPOCH_DAYS * TICKS_PER_DAY;
    // Floor division, so a moment before 1970 with a fraction of a microsecond keeps its order.
    std::int64_t micros = sinceUnixEpoch / 10;
    // Division rounds towards zero, so -15 ticks give -1 with remainder -5, and this step makes it
    // -2.
    if (sinceUnixEpoch % 10 < 0) --micros;
    return local_time<microseconds>{microseconds{micros}};
}

DateTime DateTime::FromSystemTime(system_clock::time_point time) {
    const auto micros = duration_cast<microseconds>(time.time_since_epoch()).count();
    return DateTime(TicksFromUnixMicroseconds(micros), Kind::Utc);
}

std::int64_t DateTime::ToBinary() const {
    // Local is 2 and sets the top bit, so a packed local time is a negative number, not an error
    // mark.
    const std::uint64_t packed = static_cast<std::uint64_t>(ticks_) | (static_cast<std::uint64_t>(kind_) << KIND_SHIFT);
    return static_cast<std::int64_t>(packed);
}

std::optional<DateTime> DateTime::FromBinary(std::int64_t packed) {
    const auto bits = static_cast<std::uint64_t>(packed);
    const auto ticks = static_cast<std::int64_t>(bits & TICKS_MASK);
    // The mask leaves no negative number, so only the upper end needs a check.
    if (ticks > MAX_TICKS) return std::nullopt;
    return DateTime(ticks, KindFromBits(bits >> KIND_SHIFT));
}

DateTime DateTime::AddTicks(std::int64_t ticks) const {
    // Compares against the room left instead of adding first, since the sum itself could overflow.
    if (ticks > 0 && ticks > MAX_TICKS - ticks_) return DateTime(MAX_TICKS, kind_);
    if (ticks < 0 && ticks < -ticks_) return DateTime(0, kind_);
    return DateTime(ticks_ + ticks, kind_);
}

DateTime DateTime::AddSeconds(double seconds) const {
    // NaN would pass both range tests below and reach an integer cast that is undefined for it.
    if (std::isnan(seconds)) return *this;
    const double ticks = std::round(seconds * static_cast<double>(TICKS_PER_SECOND));
    // Clamped while still a double, because casting an out-of-range value is undefined. Infinities
    // end here too, and AddTicks then stops at the calendar's edge.
    if (ticks >= static_cast<double>(MAX_TICKS)) return AddTicks(MAX_TICKS);
    if (ticks <= -static_cast<double>(MAX_TICKS)) return AddTicks(-MAX_TICKS);
    return AddTicks(static_cast<std::int64_t>(ticks));
}

// A day is a flat 86,400 seconds, so 0.5 adds twelve hours whatever the kind.
DateTime DateTime::AddDays(double days) const { return AddSeconds(days * 86'400.0); }

DateTime::Civil DateTime::CivilDate() const {
    const year_month_day date{EPOCH + days{ticks_ / TICKS_PER_DAY}};
    return {static_cast<int>(date.year()), static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day())};
}

int DateTime::Year() const { return CivilDate().year; }
int DateTime::Month() const { return static_cast<int>(CivilDate().month); }
int DateTime::Day() const { return static_cast<int>(CivilDate().day); }

int DateTime::DayOfYear() const {
    const sys_days today = EPOCH + days{ticks_ / TICKS_PER_DAY};
    // The distance from New Year's Day is 0 on that day, hence the 1 added below: February 1 gives
    // 31 + 1 = 32.
    const sys_days newYear = sys_days(year{CivilDate().year} / January / 1);
    return static_cast<int>((today - newYear).count()) + 1;
}

int DateTime::DayOfWeek() const {
    // 0001-01-01 was a Monday.
    return static_cast<int>((ticks_ / TICKS_PER_DAY + 1) % 7);
}

// The remainder drops the larger units and the division the smaller ones. At 14:07:09 the minute
// comes from 429 seconds into the hour, and 429 / 60 is 7.
int DateTime::Hour() const { return static_cast<int>(ticks_ % TICKS_PER_DAY / (3600 * TICKS_PER_SECOND)); }
int DateTime::Minute() const { return static_cast<int>(ticks_ % (3600 * TICKS_PER_SECOND) / (60 * TICKS_PER_SECOND)); }
int DateTime::Second() const { return static_cast<int>(ticks_ % (60 * TICKS_PER_SECOND) / TICKS_PER_SECOND); }
int DateTime::Millisecond() const { return static_cast<int>(ticks_ % TICKS_PER_SECOND / TICKS_PER_MILLISECOND); }

DateTime DateTime::Date() const { return DateTime(ticks_ - ticks_ % TICKS_PER_DAY, kind_); }

double DateTime::SecondsSince(DateTime other) const {
    // Subtracts as integers first, so two close moments keep their exact difference before it
    // becomes a double.
    return static_cast<double>(ticks_ - other.ticks_) / static_cast<double>(TICKS_PER_SECOND);
}

std::string DateTime::ToText() const {
    const Civil date = CivilDate();
    // The longest text is 19 characters plus 8 for the fraction, which fits with its terminator.
    char text[40];
    int length = std::snprintf(text, sizeof text, "%04d-%02u-%02u %02d:%02d:%02d", date.year, date.month, date.day,
                               Hour(), Minute(), Second());
    const auto fraction = static_cast<long long>(ticks_ % TICKS_PER_SECOND);
    // Padded to seven digits because the position carries the value: 5 ticks are written as
    // .0000005.
    if (fraction != 0) {
        length += std::snprintf(text + length, sizeof text - static_cast<std::size_t>(length), ".%07lld", fraction);
    }
    return std::string(text, static_cast<std::size_t>(length));
}

std::optional<DateTime> DateTime::Parse(std::string_view text, Reading reading, Kind kind) {
    const bool lenient = reading == Reading::Lenient;
    if (lenient) {
        while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
        while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
        // Blanks are already gone here, so one between the time and the Z stays in the text and
        // makes it fail later. The Z overrides the kind passed in.
        if (!text.empty() && (text.back() == 'Z' || text.back() == 'z')) {
            text.remove_suffix(1);
            kind = Kind::Utc;
        }
    }
    Cursor in{text};
    const auto y = in.Number(4);
    if (!y || !in.Take('-')) return std::nullopt;
    const auto mo = in.Number(2);
    if (!mo || !in.Take('-')) return std::nullopt;
    const auto d = in.Number(2);
    if (!d) return std::nullopt;
    int hour = 0;
    int minute = 0;
    int second = 0;
    std::int64_t fractionTicks = 0;
    // A lenient text may end after the date and means midnight. A strict one goes on and fails at
    // the missing separator.
    if (!in.Done() || !lenient) {
        if (!in.Take(' ') && !in.Take('T') && !(lenient && in.Take('t'))) return std::nullopt;
        const auto h = in.Number(2);
        if (!h || !in.Take(':')) return std::nullopt;
        const auto mi = in.Number(2);
        if (!mi) return std::nullopt;
        hour = *h;
        minute = *mi;
        if (in.Take(':')) {
            const auto s = in.Number(2);
            if (!s) return std::nullopt;
            second = *s;
            if (lenient && in.Take('.')) {
                int digits = 0;
                std::int64_t scale = TICKS_PER_SECOND;
                while (!in.Done() && std::isdigit(static_cast<unsigned char>(in.Peek())) != 0) {
                    if (++digits > 7) return std::nullopt;
                    // Each digit is worth a tenth of the one before: .25 adds 2 x 1,000,000 and 5
                    // x 100,000, or 2,500,000 ticks. After seven digits the scale is down to one
                    // tick.
                    scale /= 10;
                    fractionTicks += (in.Peek() - '0') * scale;
                    ++in.at;
                }
                if (digits == 0) return std::nullopt;
            }
        } else if (!lenient) {
            return std::nullopt;
        }
        // Refuses leftovers, including a fraction in a strict text.
        if (!in.Done()) return std::nullopt;
    }
    const auto whole = FromParts(*y, *mo, *d, hour, minute, second, 0, kind);
    if (!whole) return std::nullopt;
    // FromParts takes nothing finer than milliseconds, so the fraction is added as ticks. At most
    // 9,999,999 are added, which takes the last second of 9999 exactly to MAX_TICKS.
    return whole->AddTicks(fractionTicks);
}

}  // namespace Beatclash::Platform
