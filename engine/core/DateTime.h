#pragma once
// Dates and durations as the original platform kept them: 100-nanosecond ticks counted from
// 0001-01-01 00:00 on the proleptic Gregorian calendar, with a kind that says whether a date is
// UTC, device local time or unspecified. Saved dates, resets and chest seeds depend on these
// exact numbers (the chest seed is GetHashCode of a date).
//
// Device time comes from engine::Clock (so tests control it) and the device time zone from the
// C library (the TZ variable). Tests that need a fixed zone set it and apply it before use:
//     setenv("TZ", "Europe/Berlin", 1); tzset();
//
// Where the original platform threw on an invalid date or an overflow, these log an error and go
// on with the nearest valid value: impossible components give MinValue, arithmetic past either
// end stops at MinValue or MaxValue.
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Enum.h"

namespace engine {

#define DATE_TIME_KIND_LIST(X) X(Unspecified, 0) X(Utc) X(Local)
ASHROAD_ENUM(DateTimeKind, int, DATE_TIME_KIND_LIST)

#define DAY_OF_WEEK_LIST(X) X(Sunday, 0) X(Monday) X(Tuesday) X(Wednesday) X(Thursday) X(Friday) X(Saturday)
ASHROAD_ENUM(DayOfWeek, int, DAY_OF_WEEK_LIST)

// How the first week of a year is chosen for DateTime::WeekOfYear.
#define CALENDAR_WEEK_RULE_LIST(X) X(FirstDay, 0) X(FirstFullWeek) X(FirstFourDayWeek)
ASHROAD_ENUM(CalendarWeekRule, int, CALENDAR_WEEK_RULE_LIST)

class TimeSpan {
public:
    static constexpr int64_t TicksPerMillisecond = 10'000;
    static constexpr int64_t TicksPerSecond = 10'000'000;
    static constexpr int64_t TicksPerMinute = 600'000'000;
    static constexpr int64_t TicksPerHour = 36'000'000'000;
    static constexpr int64_t TicksPerDay = 864'000'000'000;

    constexpr TimeSpan() = default;
    constexpr explicit TimeSpan(int64_t ticks) : ticks_(ticks) {}
    TimeSpan(int hours, int minutes, int seconds);
    TimeSpan(int days, int hours, int minutes, int seconds, int milliseconds = 0);

    static constexpr TimeSpan Zero() { return TimeSpan(0); }
    static constexpr TimeSpan MaxValue() { return TimeSpan(INT64_MAX); }
    static constexpr TimeSpan MinValue() { return TimeSpan(INT64_MIN); }
    static constexpr TimeSpan FromTicks(int64_t ticks) { return TimeSpan(ticks); }
    // Rounded to the nearest millisecond, halves away from zero, as the original did.
    static TimeSpan FromDays(double value);
    static TimeSpan FromHours(double value);
    static TimeSpan FromMinutes(double value);
    static TimeSpan FromSeconds(double value);
    static TimeSpan FromMilliseconds(double value);

    constexpr int64_t Ticks() const { return ticks_; }
    // Components truncate toward zero; a negative span has negative components.
    constexpr int Days() const { return static_cast<int>(ticks_ / TicksPerDay); }
    constexpr int Hours() const { return static_cast<int>((ticks_ / TicksPerHour) % 24); }
    constexpr int Minutes() const { return static_cast<int>((ticks_ / TicksPerMinute) % 60); }
    constexpr int Seconds() const { return static_cast<int>((ticks_ / TicksPerSecond) % 60); }
    constexpr int Milliseconds() const { return static_cast<int>((ticks_ / TicksPerMillisecond) % 1000); }
    double TotalDays() const;
    double TotalHours() const;
    double TotalMinutes() const;
    double TotalSeconds() const;
    double TotalMilliseconds() const;

    TimeSpan Duration() const;  // the absolute value
    TimeSpan operator-() const;
    TimeSpan operator+(TimeSpan other) const;
    TimeSpan operator-(TimeSpan other) const;
    TimeSpan& operator+=(TimeSpan other) { return *this = *this + other; }
    TimeSpan& operator-=(TimeSpan other) { return *this = *this - other; }
    constexpr auto operator<=>(const TimeSpan&) const = default;

    // [-][d.]hh:mm:ss[.fffffff], like the original's constant format: "1.02:03:04.5000000".
    std::string ToString() const;

private:
    int64_t ticks_ = 0;
};

class DateTime {
public:
    static constexpr int64_t MaxTicks = 3'155'378'975'999'999'999;  // 9999-12-31 23:59:59.9999999
    static constexpr int64_t UnixEpochTicks = 621'355'968'000'000'000;

    constexpr DateTime() = default;  // MinValue
    explicit DateTime(int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified);
    DateTime(int year, int month, int day, DateTimeKind kind = DateTimeKind::Unspecified);
    DateTime(int year, int month, int day, int hour, int minute, int second,
             DateTimeKind kind = DateTimeKind::Unspecified);
    DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond,
             DateTimeKind kind = DateTimeKind::Unspecified);

    static constexpr DateTime MinValue() { return DateTime(); }
    static DateTime MaxValue() { return DateTime(MaxTicks); }
    // The device's local time now (engine::Clock plus the device zone, daylight saving included).
    static DateTime Now();
    static DateTime UtcNow();
    static DateTime Today();  // Now() at midnight, kind Local
    // Milliseconds since 1970-01-01 00:00 UTC, as a UTC date.
    static DateTime FromUnixTimeMilliseconds(int64_t milliseconds);
    // The device zone's base offset from UTC, without any daylight-saving adjustment: Berlin is
    // +1 hour in July too.
    static TimeSpan StandardUtcOffset();
    static bool IsLeapYear(int year);
    static int DaysInMonth(int year, int month);  // 0 (and an error) for an invalid month or year

    constexpr int64_t Ticks() const { return ticks_; }
    constexpr DateTimeKind Kind() const { return kind_; }
    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const { return static_cast<int>((ticks_ / TimeSpan::TicksPerHour) % 24); }
    int Minute() const { return static_cast<int>((ticks_ / TimeSpan::TicksPerMinute) % 60); }
    int Second() const { return static_cast<int>((ticks_ / TimeSpan::TicksPerSecond) % 60); }
    int Millisecond() const { return static_cast<int>((ticks_ / TimeSpan::TicksPerMillisecond) % 1000); }
    int DayOfYear() const;  // 1-366
    engine::DayOfWeek DayOfWeek() const;
    DateTime Date() const;  // midnight of the same day, same kind
    TimeSpan TimeOfDay() const { return TimeSpan(ticks_ % TimeSpan::TicksPerDay); }

    DateTime Add(TimeSpan span) const { return AddTicks(span.Ticks()); }
    DateTime AddTicks(int64_t ticks) const;
    // Fractions are rounded to the nearest millisecond (halves away from zero), as the original did.
    DateTime AddDays(double days) const;
    DateTime AddHours(double hours) const;
    DateTime AddMinutes(double minutes) const;
    DateTime AddSeconds(double seconds) const;
    DateTime AddMilliseconds(double milliseconds) const;
    // Calendar months and years; a day past the end of the target month becomes its last day
    // (31 January plus one month is 28 or 29 February).
    DateTime AddMonths(int months) const;
    DateTime AddYears(int years) const;

    DateTime operator+(TimeSpan span) const { return Add(span); }
    DateTime operator-(TimeSpan span) const;
    TimeSpan operator-(const DateTime& other) const { return TimeSpan(ticks_ - other.ticks_); }
    // Dates compare by ticks alone; the kind is ignored, as it was originally.
    constexpr bool operator==(const DateTime& other) const { return ticks_ == other.ticks_; }
    constexpr std::strong_ordering operator<=>(const DateTime& other) const {
        return ticks_ <=> other.ticks_;
    }

    // Local and unspecified dates are taken as device local time, UTC and unspecified ones as UTC,
    // like the original. A local time that a clock change skips or repeats uses the smaller offset
    // (standard time). Results stop at MinValue and MaxValue.
    DateTime ToLocalTime() const;
    DateTime ToUniversalTime() const;
    int64_t ToUnixTimeMilliseconds() const;

    // ISO 8601 weeks: Monday first, week 1 holds the year's first Thursday. 2021-01-03 is in week
    // 53 of 2020 and 2024-12-30 in week 1 of 2025.
    int IsoWeekOfYear() const;
    int IsoWeekYear() const;
    // The week number of the original platform's calendars. With FirstFullWeek and Monday, week 1
    // starts on the year's first Monday and days before it belong to the previous year's last
    // week (52 or 53).
    int WeekOfYear(CalendarWeekRule rule, engine::DayOfWeek firstDayOfWeek) const;

    // (int)ticks ^ (int)(ticks >> 32), exactly the original's hash (it seeds chest contents).
    constexpr int32_t GetHashCode() const {
        return static_cast<int32_t>(static_cast<uint32_t>(ticks_)) ^ static_cast<int32_t>(ticks_ >> 32);
    }

    // "2026-12-27T13:45:00.0000000Z" for UTC, no suffix for unspecified, "+01:00" style for local.
    std::string ToRoundTripString() const;
    // Reads the round-trip form (1 to 7 fraction digits, or none). "Z" gives a UTC date, an offset
    // gives that instant as device local time, no suffix an unspecified date.
    static std::optional<DateTime> TryParseRoundTrip(std::string_view text);

    // Invariant "MM/dd/yyyy HH:mm:ss".
    std::string ToString() const;
    // Custom formats: yyyy (yy, y), MM (M, MMM "Jan", MMMM "January"), dd (d, ddd "Sun", dddd
    // "Sunday"), HH (H), hh (h) 12-hour, mm (m), ss (s), f to fffffff fractions, tt (t) AM/PM,
    // K the kind suffix; 'text', "text" and \c are literal, other characters print as they
    // stand. The single letters "o", "s", "d" and "G" are the round-trip, sortable, short date and
    // general forms.
    std::string ToString(std::string_view format) const;

private:
    int64_t ticks_ = 0;
    DateTimeKind kind_ = DateTimeKind::Unspecified;
};

}  // namespace engine
