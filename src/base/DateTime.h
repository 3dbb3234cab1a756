// A calendar date and time of day: 100-nanosecond ticks since 0001-01-01 00:00:00 in the
// proleptic Gregorian calendar, with a kind telling whether it is UTC, local or neither.
// The game stores moments as text ("2024-03-05 14:07:09") or as the packed 64-bit form.
#pragma once

#include <chrono>
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Beatclash::Platform {

class DateTime {
 public:
    enum class Kind : std::uint8_t { Unspecified = 0, Utc = 1, Local = 2 };

    static constexpr std::int64_t TICKS_PER_MILLISECOND = 10'000;
    static constexpr std::int64_t TICKS_PER_SECOND = 10'000'000;
    static constexpr std::int64_t TICKS_PER_DAY = 86'400 * TICKS_PER_SECOND;
    // 9999-12-31 23:59:59.9999999
    static constexpr std::int64_t MAX_TICKS = 3'155'378'975'999'999'999;

    // 0001-01-01 00:00:00, unspecified kind.
    constexpr DateTime() = default;

    static constexpr DateTime MinValue() { return DateTime(); }
    static constexpr DateTime MaxValue() { return DateTime(MAX_TICKS, Kind::Unspecified); }

    // Nothing when the ticks lie outside 0..MAX_TICKS.
    static std::optional<DateTime> FromTicks(std::int64_t ticks, Kind kind = Kind::Unspecified);
    // Nothing for a date or time that does not exist (month 13, February 30, hour 24).
    static std::optional<DateTime> FromParts(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                                             int millisecond = 0, Kind kind = Kind::Unspecified);
    // The engine clock's "local now".
    static DateTime FromLocalTime(std::chrono::local_time<std::chrono::microseconds> time);
    static DateTime FromSystemTime(std::chrono::system_clock::time_point time);  // kind Utc

    std::int64_t Ticks() const { return ticks_; }
    Kind GetKind() const { return kind_; }
    DateTime WithKind(Kind kind) const { return DateTime(ticks_, kind); }

    // The signed 64-bit packed form: ticks in the low 62 bits, the kind in the top two.
    std::int64_t ToBinary() const;
    // Nothing when the ticks are out of range. Kind bits 3 read as Local.
    static std::optional<DateTime> FromBinary(std::int64_t packed);

    // Saturate at MinValue() and MaxValue() instead of leaving the calendar.
    DateTime AddTicks(std::int64_t ticks) const;
    DateTime AddSeconds(double seconds) const;
    DateTime AddDays(double days) const;

    int Year() const;
    int Month() const;
    int Day() const;
    int DayOfYear() const;  // 1..366
    int DayOfWeek() const;  // 0 Sunday .. 6 Saturday
    int Hour() const;
    int Minute() const;
    int Second() const;
    int Millisecond() const;
    DateTime Date() const;  // the same day at 00:00:00

    // this − other, in seconds (the kinds are not compared, only the ticks).
    double SecondsSince(DateTime other) const;

    // "yyyy-MM-dd HH:mm:ss", with ".fffffff" only when the time has a fraction of a second.
    // The same text on every machine, and Parse() reads it back to the same ticks.
    std::string ToText() const;

    // How much of a text Parse() reads.
    enum class Reading : std::uint8_t {
        // Only "yyyy-MM-dd HH:mm:ss", 'T' standing for the space or not: the form ToText()
        // writes for whole seconds.
        Strict,
        // Also "yyyy-MM-dd" and "yyyy-MM-dd HH:mm", a fraction of 1 to 7 digits after the
        // seconds, blanks around the text and a final 'Z' marking UTC.
        Lenient,
    };
    // The date and time a text names, or nothing for a text outside the reading's forms or a
    // date or time that does not exist.
    static std::optional<DateTime> Parse(std::string_view text, Reading reading, Kind kind = Kind::Unspecified);

    // The engine clock's form of the same moment (the inverse of FromLocalTime; the kind is
    // not looked at).
    std::chrono::local_time<std::chrono::microseconds> ToLocalTime() const;

    friend bool operator==(DateTime a, DateTime b) { return a.ticks_ == b.ticks_; }
    friend std::strong_ordering operator<=>(DateTime a, DateTime b) { return a.ticks_ <=> b.ticks_; }

 private:
    constexpr DateTime(std::int64_t ticks, Kind kind) : ticks_(ticks), kind_(kind) {}
    struct Civil {
        int year;
        unsigned month;
        unsigned day;
    };
    Civil CivilDate() const;

    std::int64_t ticks_ = 0;
    Kind kind_ = Kind::Unspecified;
};

}  // namespace Beatclash::Platform
