/*
 * Checks calendar, clock, time zone, arithmetic and text behaviour of DateTime and TimeSpan,
 * mostly through tables of literal cases run in a loop. The fixture starts in UTC; tests that
 * depend on a zone switch it before converting or formatting, and those that depend on the current
 * time also set the manual clock. Bad input is expected to give a clamped or neutral value plus an
 * error line, which a LogCapture opened beforehand counts. Equality of dates looks at ticks alone,
 * so the kind is asserted separately wherever it matters.
 */
#include "engine/core/DateTime.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <optional>
#include <string>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

// One tick is 100 nanoseconds, so this is 36,000,000,000.
constexpr int64_t kHour = TimeSpan::TicksPerHour;

// The device zone comes from the TZ variable; each test sets the zone it needs and gets the old
// one back afterwards, together with the system clock.
class DateTimeTest : public testing::Test {
protected:
    // The value is copied into a string before UseZone runs, because setenv may invalidate the
    // pointer that getenv returned.
    void SetUp() override {
        const char* tz = std::getenv("TZ");
        if (tz != nullptr) savedTz_ = tz;
        UseZone("UTC");
    }
    void TearDown() override {
        if (savedTz_) {
            setenv("TZ", savedTz_->c_str(), 1);
        } else {
            // Unset and empty are different states: an empty TZ selects UTC, while an unset one
            // lets the C library use the system's zone.
            unsetenv("TZ");
        }
        // The C library keeps the zone it has already read, so changing the variable has no
        // dependable effect on local time until tzset reads it again.
        tzset();
        Clock::UseSystem();
    }
    // The last argument of setenv allows overwriting, so a test can call this repeatedly, as the
    // loop over zones does. Call it before any conversion that should see the new zone.
    static void UseZone(const char* zone) {
        setenv("TZ", zone, 1);
        tzset();
    }
    // Puts the manual clock on a UTC wall time.
    static void SetNow(const DateTime& utc) { Clock::UseManual(utc.ToUnixTimeMilliseconds()); }

private:
    // Stays empty when TZ was not set, which is how TearDown knows to remove the variable instead
    // of restoring a value.
    std::optional<std::string> savedTz_;
};

// Ticks count from midnight on 1 January of year 1. The 1970 row is 719,162 whole days of
// 864,000,000,000 ticks, giving 621355968000000000.
TEST_F(DateTimeTest, ComponentsAndTicks) {
    struct Case {
        int year, month, day, hour, minute, second, millisecond;
        int64_t ticks;
        int dayOfYear;
        DayOfWeek dayOfWeek;
    };
    // The rows sit on calendar edges. 1 March is day 61 in 2024 but day 60 in 2023, because of the
    // leap day. A time of 23:59:59.999 leaves 10,000 ticks, one millisecond, before the next
    // midnight.
    const Case cases[] = {
        {1, 1, 1, 0, 0, 0, 0, 0, 1, DayOfWeek::Monday},
        {1970, 1, 1, 0, 0, 0, 0, 621355968000000000, 1, DayOfWeek::Thursday},
        {2026, 1, 1, 0, 0, 0, 0, 639028224000000000, 1, DayOfWeek::Thursday},
        {2026, 12, 27, 13, 45, 0, 0, 639339759000000000, 361, DayOfWeek::Sunday},
        {2024, 2, 29, 6, 30, 0, 0, 638447850000000000, 60, DayOfWeek::Thursday},
        {2024, 3, 1, 0, 0, 0, 0, 638448480000000000, 61, DayOfWeek::Friday},
        {2023, 3, 1, 0, 0, 0, 0, 638132256000000000, 60, DayOfWeek::Wednesday},
        {2024, 12, 31, 23, 59, 59, 999, 638712863999990000, 366, DayOfWeek::Tuesday},
        {2000, 2, 29, 0, 0, 0, 0, 630873792000000000, 60, DayOfWeek::Tuesday},
        {9999, 12, 31, 23, 59, 59, 999, 3155378975999990000, 365, DayOfWeek::Friday},
    };
    for (const Case& c : cases) {
        // The assertions below share their lines across the whole table, so a failure needs this
        // trace to tell which date it came from.
        SCOPED_TRACE(testing::Message() << c.year << "-" << c.month << "-" << c.day);
        DateTime d(c.year, c.month, c.day, c.hour, c.minute, c.second, c.millisecond);
        EXPECT_EQ(d.Ticks(), c.ticks);
        EXPECT_EQ(d.Year(), c.year);
        EXPECT_EQ(d.Month(), c.month);
        EXPECT_EQ(d.Day(), c.day);
        EXPECT_EQ(d.Hour(), c.hour);
        EXPECT_EQ(d.Minute(), c.minute);
        EXPECT_EQ(d.Second(), c.second);
        EXPECT_EQ(d.Millisecond(), c.millisecond);
        EXPECT_EQ(d.DayOfYear(), c.dayOfYear);
        EXPECT_EQ(d.DayOfWeek(), c.dayOfWeek);
        EXPECT_EQ(d.Date(), DateTime(c.year, c.month, c.day));
        // The five-argument TimeSpan starts with days, hence the leading zero.
        EXPECT_EQ(d.TimeOfDay(), TimeSpan(0, c.hour, c.minute, c.second, c.millisecond));
        EXPECT_EQ(DateTime(c.ticks, DateTimeKind::Utc).Kind(), DateTimeKind::Utc);
    }
    EXPECT_EQ(DateTime(2026, 1, 1, DateTimeKind::Local).Kind(), DateTimeKind::Local);
    EXPECT_EQ(DateTime(2026, 1, 1).Kind(), DateTimeKind::Unspecified);
}

// The upper limit is the last tick before year 10000. It lies 9,999 ticks after 23:59:59.999 of
// that day, so a value built from whole milliseconds cannot reach it.
TEST_F(DateTimeTest, MinAndMaxValue) {
    EXPECT_EQ(DateTime::MinValue().Ticks(), 0);
    EXPECT_EQ(DateTime().Ticks(), 0);
    EXPECT_EQ(DateTime::MinValue().Kind(), DateTimeKind::Unspecified);
    EXPECT_EQ(DateTime::MinValue(), DateTime(1, 1, 1));
    EXPECT_EQ(DateTime::MaxValue().Ticks(), 3155378975999999999);
    EXPECT_EQ(DateTime::MaxValue().ToString("yyyy-MM-dd HH:mm:ss.fffffff"), "9999-12-31 23:59:59.9999999");
    EXPECT_LT(DateTime::MinValue(), DateTime::MaxValue());
}

TEST_F(DateTimeTest, CalendarRules) {
    struct Case {
        int year;
        bool leap;
        int february;
    };
    // Century years are leap years only when divisible by 400, so 1900 has 28 days in February and
    // 2000 has 29.
    for (Case c :
         {Case{2024, true, 29}, Case{2023, false, 28}, Case{1900, false, 28}, Case{2000, true, 29}}) {
        EXPECT_EQ(DateTime::IsLeapYear(c.year), c.leap) << c.year;
        EXPECT_EQ(DateTime::DaysInMonth(c.year, 2), c.february) << c.year;
    }
    EXPECT_EQ(DateTime::DaysInMonth(2026, 4), 30);
    EXPECT_EQ(DateTime::DaysInMonth(2026, 12), 31);
    // An impossible month gives 0 days and one error line. A caller that divides by or loops over
    // the result has to allow for that zero.
    LogCapture log;
    EXPECT_EQ(DateTime::DaysInMonth(2026, 13), 0);
    EXPECT_EQ(log.Count("DaysInMonth", LogLevel::Error), 1);
}

// A date that cannot exist becomes MinValue but keeps the kind it was asked for. Since equality
// ignores the kind, that needs its own assertion.
TEST_F(DateTimeTest, InvalidComponentsLogAndGiveMinValue) {
    struct Case {
        int year, month, day, hour;
    };
    // Each row breaks a single component: 2026 has no 29 February, April has no 31st, and hour 24
    // is one past the last valid hour.
    for (Case c : {Case{2026, 2, 29, 0}, Case{2026, 13, 1, 0}, Case{2026, 0, 1, 0}, Case{0, 1, 1, 0},
                   Case{10000, 1, 1, 0}, Case{2026, 4, 31, 0}, Case{2026, 1, 1, 24}}) {
        // A fresh capture per row ties the count of one to that row alone.
        LogCapture log;
        DateTime d(c.year, c.month, c.day, c.hour, 0, 0, DateTimeKind::Utc);
        EXPECT_EQ(d, DateTime::MinValue());
        EXPECT_EQ(d.Kind(), DateTimeKind::Utc);
        EXPECT_EQ(log.Count("invalid date", LogLevel::Error), 1);
    }
    LogCapture log;
    // Ticks out of range go to the nearer end, unlike bad components, which give MinValue even for
    // year 10000.
    EXPECT_EQ(DateTime(-5), DateTime::MinValue());
    EXPECT_EQ(DateTime(INT64_MAX), DateTime::MaxValue());
    EXPECT_EQ(log.Count("out of range", LogLevel::Error), 2);
}

TEST_F(DateTimeTest, UnixMilliseconds) {
    struct Case {
        int64_t milliseconds;
        DateTime utc;
    };
    // Negative values have to round down to the earlier day: -1 is the last millisecond of 1969.
    // The two extreme rows are the smallest and largest millisecond counts that fit years 1 to
    // 9999.
    const Case cases[] = {
        {0, DateTime(1970, 1, 1)},
        {1767225600000, DateTime(2026, 1, 1)},
        {1798379100000, DateTime(2026, 12, 27, 13, 45, 0)},
        {-1, DateTime(1969, 12, 31, 23, 59, 59, 999)},
        {-62135596800000, DateTime::MinValue()},
        {253402300799999, DateTime(9999, 12, 31, 23, 59, 59, 999)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.milliseconds);
        DateTime d = DateTime::FromUnixTimeMilliseconds(c.milliseconds);
        EXPECT_EQ(d, c.utc);
        EXPECT_EQ(d.Kind(), DateTimeKind::Utc);
        EXPECT_EQ(d.ToUnixTimeMilliseconds(), c.milliseconds);
    }
    LogCapture log;
    // The upper clamp is the last whole millisecond, not MaxValue with its extra 9,999 ticks.
    // INT64_MAX milliseconds times 10,000 would overflow int64, so the limit must be applied
    // before scaling to ticks.
    EXPECT_EQ(DateTime::FromUnixTimeMilliseconds(INT64_MAX), DateTime(9999, 12, 31, 23, 59, 59, 999));
    EXPECT_EQ(DateTime::FromUnixTimeMilliseconds(INT64_MIN), DateTime::MinValue());
    EXPECT_EQ(log.Count("out of range", LogLevel::Error), 2);
}

// The hash folds the ticks by XORing their low and high 32 bits. For 1970 that is 0xF7B58000 ^
// 0x089F7FF5 = 0xFF2AFFF5, or -13959179 as a signed number. The literals pin this result, so
// another way of mixing the bits fails here.
TEST_F(DateTimeTest, HashMatchesTheOriginal) {
    struct Case {
        DateTime date;
        int32_t hash;
    };
    const Case cases[] = {
        {DateTime::MinValue(), 0},
        {DateTime(2026, 1, 1), -1138341688},
        {DateTime(2026, 12, 27, 13, 45, 0), -1859784161},
        {DateTime(1970, 1, 1), -13959179},
        {DateTime(2024, 2, 29, 6, 30, 0), -771711761},
        {DateTime(9999, 12, 31, 23, 59, 59, 999), -537055099},
    };
    for (const Case& c : cases) EXPECT_EQ(c.date.GetHashCode(), c.hash) << c.date.ToRoundTripString();
    // The kind takes no part in it.
    EXPECT_EQ(DateTime(2026, 1, 1, DateTimeKind::Local).GetHashCode(), -1138341688);
}

// An ISO week belongs to the year that holds its Thursday, so the week number is only meaningful
// together with IsoWeekYear, which can differ from Year() around New Year.
TEST_F(DateTimeTest, IsoWeeks) {
    struct Case {
        DateTime date;
        int week;
        int weekYear;
    };
    // Monday 30 December 2024 has its Thursday on 2 January 2025, which makes it week 1 of 2025.
    // Sunday 3 January 2021 has its Thursday on 31 December 2020, so it stays in week 53 of 2020.
    const Case cases[] = {
        {DateTime(2021, 1, 3), 53, 2020},  // a Sunday still in the last week of 2020
        {DateTime(2021, 1, 4), 1, 2021},    {DateTime(2020, 12, 31), 53, 2020},
        {DateTime(2024, 12, 30), 1, 2025},  // a Monday already in the first week of 2025
        {DateTime(2008, 12, 29), 1, 2009},  {DateTime(2010, 1, 3), 53, 2009},
        {DateTime(2015, 12, 31), 53, 2015}, {DateTime(2026, 12, 27), 52, 2026},
        {DateTime(2027, 1, 1), 53, 2026},   {DateTime(2026, 6, 15), 25, 2026},
        {DateTime(1, 1, 1), 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.date.ToString("yyyy-MM-dd"));
        EXPECT_EQ(c.date.IsoWeekOfYear(), c.week);
        EXPECT_EQ(c.date.IsoWeekYear(), c.weekYear);
    }
}

// These rules return a week number without a year. Days before a year's first counted week take
// the last number of the year before, so a January date can give 52 or 53.
TEST_F(DateTimeTest, CalendarWeekRules) {
    struct Case {
        DateTime date;
        CalendarWeekRule rule;
        DayOfWeek firstDay;
        int week;
    };
    using R = CalendarWeekRule;
    // 1 January 2024 is a Monday, so 30 December 2024, 364 days later, opens week 53 under the
    // full-week rule. 2 January 2025 keeps 53 until Monday the 6th starts week 1. In the year 1
    // row, the first Sunday is 7 January, so the count has to run from year 0 although DateTime
    // cannot represent that year.
    const Case cases[] = {
        // The season rule: first full week, Monday first.
        {DateTime(2024, 12, 29), R::FirstFullWeek, DayOfWeek::Monday, 52},
        {DateTime(2024, 12, 30), R::FirstFullWeek, DayOfWeek::Monday, 53},
        {DateTime(2025, 1, 2), R::FirstFullWeek, DayOfWeek::Monday, 53},  // before 2025's first Monday
        {DateTime(2025, 1, 6), R::FirstFullWeek, DayOfWeek::Monday, 1},
        {DateTime(2024, 1, 1), R::FirstFullWeek, DayOfWeek::Monday, 1},
        {DateTime(2026, 1, 4), R::FirstFullWeek, DayOfWeek::Monday, 52},
        {DateTime(2026, 1, 5), R::FirstFullWeek, DayOfWeek::Monday, 1},
        {DateTime(2023, 1, 1), R::FirstFullWeek, DayOfWeek::Monday, 52},
        {DateTime(1, 1, 1), R::FirstFullWeek, DayOfWeek::Sunday, 53},  // reaches back into year 0
        // The week holding 1 January is week 1.
        {DateTime(2025, 1, 1), R::FirstDay, DayOfWeek::Sunday, 1},
        {DateTime(2025, 1, 5), R::FirstDay, DayOfWeek::Sunday, 2},
        {DateTime(2025, 12, 31), R::FirstDay, DayOfWeek::Sunday, 53},
        // Four-day weeks never roll into the next year, unlike ISO weeks.
        {DateTime(2021, 1, 3), R::FirstFourDayWeek, DayOfWeek::Monday, 53},
        {DateTime(2024, 12, 30), R::FirstFourDayWeek, DayOfWeek::Monday, 53},
    };
    for (const Case& c : cases) {
        // Some dates appear under more than one rule, so the date alone would not identify the
        // failing row.
        SCOPED_TRACE(testing::Message()
                     << c.date.ToString("yyyy-MM-dd") << " " << c.rule << " " << c.firstDay);
        EXPECT_EQ(c.date.WeekOfYear(c.rule, c.firstDay), c.week);
    }
}

TEST_F(DateTimeTest, StandardOffsetLeavesOutDaylightSaving) {
    struct Case {
        const char* zone;
        int64_t standardMinutes;
    };
    const Case cases[] = {
        {"UTC", 0},
        {"Europe/Berlin", 60},
        {"America/New_York", -300},
        {"Australia/Sydney", 600},  // daylight saving in January there
        {"Asia/Kolkata", 330},
        {"Asia/Tokyo", 540},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.zone);
        UseZone(c.zone);
        // One instant from January and one from July put zones of both hemispheres into daylight
        // saving once: Berlin in July, Sydney in January. The expected offset must be the same for
        // both.
        for (DateTime now : {DateTime(2026, 1, 15, 12, 0, 0), DateTime(2026, 7, 15, 12, 0, 0)}) {
            // The loop values have no kind. Marking them as UTC puts the clock at noon UTC
            // whichever zone is active.
            SetNow(DateTime(now.Ticks(), DateTimeKind::Utc));
            EXPECT_EQ(DateTime::StandardUtcOffset(), TimeSpan(c.standardMinutes * TimeSpan::TicksPerMinute));
        }
    }
}

// Now() applies the offset in force at the clock's current instant, so the same zone gives +2 in
// July and +1 in January within one test.
TEST_F(DateTimeTest, NowIsDeviceLocalTimeOverTheClock) {
    UseZone("Europe/Berlin");
    SetNow(DateTime(2026, 7, 15, 12, 0, 0, DateTimeKind::Utc));
    EXPECT_EQ(DateTime::UtcNow(), DateTime(2026, 7, 15, 12, 0, 0));
    EXPECT_EQ(DateTime::UtcNow().Kind(), DateTimeKind::Utc);
    EXPECT_EQ(DateTime::Now(), DateTime(2026, 7, 15, 14, 0, 0));  // summer time: +2
    EXPECT_EQ(DateTime::Now().Kind(), DateTimeKind::Local);
    EXPECT_EQ(DateTime::Today(), DateTime(2026, 7, 15));
    EXPECT_EQ(DateTime::Today().Kind(), DateTimeKind::Local);

    // Late in the UTC evening it is already tomorrow in Berlin.
    SetNow(DateTime(2026, 7, 15, 23, 30, 0, DateTimeKind::Utc));
    EXPECT_EQ(DateTime::Today(), DateTime(2026, 7, 16));
    // Advance counts in seconds: 23:30 UTC is 01:30 in Berlin, and 60 seconds later it is 01:31.
    Clock::Advance(60.0);
    EXPECT_EQ(DateTime::Now(), DateTime(2026, 7, 16, 1, 31, 0));

    SetNow(DateTime(2026, 1, 15, 12, 0, 0, DateTimeKind::Utc));
    EXPECT_EQ(DateTime::Now(), DateTime(2026, 1, 15, 13, 0, 0));  // winter: +1
}

TEST_F(DateTimeTest, LocalAndUniversalConversions) {
    UseZone("Europe/Berlin");
    struct Case {
        DateTime utc;
        DateTime local;
    };
    // In March, 00:59 UTC shows as 01:59 and one minute later 01:00 UTC shows as 03:00, because
    // the offset jumps from +1 to +2. The October row lies just after the repeated hour, so its
    // local time converts back to a single instant.
    const Case cases[] = {
        {DateTime(2026, 7, 15, 12, 0, 0), DateTime(2026, 7, 15, 14, 0, 0)},
        {DateTime(2026, 1, 15, 12, 0, 0), DateTime(2026, 1, 15, 13, 0, 0)},
        {DateTime(2026, 12, 31, 23, 30, 0), DateTime(2027, 1, 1, 0, 30, 0)},
        // Around the clock changes of 2026 (29 March forward, 25 October back).
        {DateTime(2026, 3, 29, 0, 59, 0), DateTime(2026, 3, 29, 1, 59, 0)},
        {DateTime(2026, 3, 29, 1, 0, 0), DateTime(2026, 3, 29, 3, 0, 0)},
        {DateTime(2026, 10, 25, 2, 0, 0), DateTime(2026, 10, 25, 3, 0, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.utc.ToString("yyyy-MM-dd HH:mm"));
        // The table holds bare wall times. The kinds are added here, since the kind decides
        // whether a conversion shifts the ticks.
        DateTime utc(c.utc.Ticks(), DateTimeKind::Utc);
        DateTime local(c.local.Ticks(), DateTimeKind::Local);
        EXPECT_EQ(utc.ToLocalTime(), local);
        EXPECT_EQ(utc.ToLocalTime().Kind(), DateTimeKind::Local);
        EXPECT_EQ(local.ToUniversalTime(), utc);
        EXPECT_EQ(local.ToUniversalTime().Kind(), DateTimeKind::Utc);
        // Both describe the same instant, so the local value must have its offset removed before
        // the milliseconds are counted.
        EXPECT_EQ(local.ToUnixTimeMilliseconds(), utc.ToUnixTimeMilliseconds());
        // Unspecified counts as UTC on the way to local, and as local on the way to UTC.
        EXPECT_EQ(DateTime(c.utc.Ticks()).ToLocalTime(), local);
        EXPECT_EQ(DateTime(c.local.Ticks()).ToUniversalTime(), utc);
    }
    // A repeated hour (02:30 happens twice on 25 October) and a skipped one (02:30 never happens
    // on 29 March) both use standard time, +1.
    EXPECT_EQ(DateTime(2026, 10, 25, 2, 30, 0, DateTimeKind::Local).ToUniversalTime(),
              DateTime(2026, 10, 25, 1, 30, 0));
    // The skipped 02:30 becomes 01:30 UTC, which Berlin shows as 03:30, so this value does not
    // survive a round trip. The repeated 02:30 could be 00:30 or 01:30 UTC, and the later one is
    // taken.
    EXPECT_EQ(DateTime(2026, 3, 29, 2, 30, 0, DateTimeKind::Local).ToUniversalTime(),
              DateTime(2026, 3, 29, 1, 30, 0));
    // Conversions stop at the ends of the range instead of failing.
    EXPECT_EQ(DateTime(0, DateTimeKind::Local).ToUniversalTime(), DateTime::MinValue());
    // MaxValue has no kind and therefore counts as UTC; Berlin's positive offset would push it
    // past the end, so it stays put.
    EXPECT_EQ(DateTime::MaxValue().ToLocalTime(), DateTime::MaxValue());
}

// The methods taking a number of days down to milliseconds round to whole milliseconds, with
// halves going away from zero. AddTicks is exact, and the kind of the start date survives in each
// case.
TEST_F(DateTimeTest, AddingTimeRoundsToMilliseconds) {
    const DateTime start(2026, 12, 27, 13, 45, 0, DateTimeKind::Utc);
    struct Case {
        DateTime actual;
        int64_t ticksLater;
    };
    // 1.0005 seconds is 1000.5 ms and becomes 1001, while -0.0005 seconds is -0.5 ms and becomes
    // -1. Adding 0.0004 seconds, or 0.4 ms, changes nothing.
    const Case cases[] = {
        {start.AddDays(1.5), 36 * kHour},
        {start.AddHours(-2), -2 * kHour},
        {start.AddMinutes(90), 90 * TimeSpan::TicksPerMinute},
        {start.AddSeconds(1.0005), 1001 * TimeSpan::TicksPerMillisecond},
        {start.AddSeconds(0.0004), 0},
        {start.AddSeconds(-0.0005), -TimeSpan::TicksPerMillisecond},
        {start.AddMilliseconds(0.5), TimeSpan::TicksPerMillisecond},
        {start.AddMilliseconds(0.4999), 0},
        {start.AddTicks(1), 1},
        {start.Add(TimeSpan::FromHours(1)), kHour},
        {start + TimeSpan(0, 0, 30), 30 * TimeSpan::TicksPerSecond},
        {start - TimeSpan(1, 0, 0, 0), -24 * kHour},
    };
    for (const Case& c : cases) {
        EXPECT_EQ((c.actual - start).Ticks(), c.ticksLater);
        EXPECT_EQ(c.actual.Kind(), DateTimeKind::Utc);
    }
}

TEST_F(DateTimeTest, AddingMonthsAndYearsClampsTheDay) {
    struct Case {
        DateTime actual;
        DateTime expected;
    };
    // The day is cut to the length of the target month and does not spill over: 31 January plus
    // one month is 28 February, not 3 March. Going back needs floor division: month index 0 minus
    // 13 is -13, which is two years back plus index 11, December 2024.
    const Case cases[] = {
        {DateTime(2026, 1, 31, 8, 0, 0).AddMonths(1), DateTime(2026, 2, 28, 8, 0, 0)},
        {DateTime(2024, 1, 31).AddMonths(1), DateTime(2024, 2, 29)},
        {DateTime(2026, 3, 31).AddMonths(-1), DateTime(2026, 2, 28)},
        {DateTime(2026, 12, 15).AddMonths(1), DateTime(2027, 1, 15)},
        {DateTime(2026, 1, 15).AddMonths(-13), DateTime(2024, 12, 15)},
        {DateTime(2026, 1, 15).AddMonths(-12), DateTime(2025, 1, 15)},
        {DateTime(2026, 5, 10).AddMonths(0), DateTime(2026, 5, 10)},
        {DateTime(2024, 2, 29).AddYears(1), DateTime(2025, 2, 28)},
        {DateTime(2024, 2, 29).AddYears(4), DateTime(2028, 2, 29)},
        {DateTime(2026, 6, 1).AddYears(-2026 + 1), DateTime(1, 6, 1)},
    };
    for (const Case& c : cases) EXPECT_EQ(c.actual, c.expected) << c.actual.ToRoundTripString();
    EXPECT_EQ(DateTime(2026, 1, 31, DateTimeKind::Local).AddMonths(1).Kind(), DateTimeKind::Local);
}

TEST_F(DateTimeTest, ArithmeticPastTheEndsLogsAndStops) {
    // One capture spans the whole test, so the total of 7 below means each of the seven calls
    // before it logs a single range error.
    LogCapture log;
    EXPECT_EQ(DateTime::MaxValue().AddDays(1), DateTime::MaxValue());
    EXPECT_EQ(DateTime::MinValue().AddTicks(-1), DateTime::MinValue());
    // Such a product is far outside int64, and converting it from double would be undefined
    // behaviour, so the range has to be tested while it is still a double.
    EXPECT_EQ(DateTime::MinValue().AddDays(-1e300), DateTime::MinValue());
    // The result would fall in January 10000. It becomes the very last tick, not the last valid
    // first of a month.
    EXPECT_EQ(DateTime(9999, 12, 1).AddMonths(1), DateTime::MaxValue());
    EXPECT_EQ(DateTime(2026, 1, 1).AddYears(-3000), DateTime::MinValue());
    EXPECT_EQ(DateTime(2026, 1, 1).AddMonths(INT32_MAX), DateTime::MaxValue());
    // The negated MinValue does not fit in int64, so subtraction cannot simply negate the span and
    // add it.
    EXPECT_EQ(DateTime(2026, 1, 1) - TimeSpan::MinValue(), DateTime::MaxValue());
    EXPECT_EQ(log.Count("out of range", LogLevel::Error), 7);
    // NaN has no nearer end to clamp to, so the date is left unchanged and a different message is
    // logged.
    EXPECT_EQ(DateTime(2026, 1, 1).AddSeconds(std::nan("")), DateTime(2026, 1, 1));
    EXPECT_EQ(log.Count("not a number", LogLevel::Error), 1);
}

// Comparison and subtraction work on raw ticks without converting between zones. To compare
// instants of different kinds, bring both to UTC first.
TEST_F(DateTimeTest, ComparisonAndDifferenceIgnoreTheKind) {
    DateTime utc(2026, 7, 1, 0, 0, 0, DateTimeKind::Utc);
    DateTime local(2026, 7, 1, 0, 0, 0, DateTimeKind::Local);
    EXPECT_EQ(utc, local);
    EXPECT_LT(local, utc.AddTicks(1));
    EXPECT_GT(utc, local.AddTicks(-1));
    EXPECT_EQ(utc.AddHours(3) - local, TimeSpan(3, 0, 0));
    EXPECT_EQ(local - utc.AddHours(3), TimeSpan(-3, 0, 0));
    // The season end on a Sunday at 23:59:59 minus Sunday 23:00.
    EXPECT_EQ(DateTime(2026, 12, 27, 23, 59, 59) - DateTime(2026, 12, 27, 23, 0, 0), TimeSpan(0, 59, 59));
}

TEST_F(DateTimeTest, TimeSpanConstructionRoundingAndParts) {
    struct Case {
        TimeSpan actual;
        int64_t milliseconds;
    };
    // Components are signed and summed, so 0 hours, -1 minute and 30 seconds make -30 seconds.
    // Three arguments mean hours, minutes and seconds; five start with days, so 1, 2, 3, 4, 5 is
    // 93,784 seconds and 5 ms.
    const Case cases[] = {
        {TimeSpan::FromDays(0.5), 43'200'000},
        {TimeSpan::FromHours(1.5), 5'400'000},
        {TimeSpan::FromMinutes(-2.5), -150'000},
        {TimeSpan::FromSeconds(1.0005), 1'001},
        {TimeSpan::FromSeconds(1.0004999), 1'000},
        {TimeSpan::FromMilliseconds(0.5), 1},
        {TimeSpan::FromMilliseconds(-0.5), -1},
        {TimeSpan::FromMilliseconds(0.49), 0},
        {TimeSpan(1, 2, 3), 3'723'000},
        {TimeSpan(1, 2, 3, 4, 5), 93'784'005},
        {TimeSpan(0, -1, 30), -30'000},
    };
    for (const Case& c : cases) EXPECT_EQ(c.actual.Ticks(), c.milliseconds * TimeSpan::TicksPerMillisecond);

    TimeSpan span(1, 2, 3, 4, 5);
    EXPECT_EQ(span.Days(), 1);
    EXPECT_EQ(span.Hours(), 2);
    EXPECT_EQ(span.Minutes(), 3);
    EXPECT_EQ(span.Seconds(), 4);
    EXPECT_EQ(span.Milliseconds(), 5);
    // The total includes the day: 24 + 2 gives the 26 whole hours, whereas Hours() returned only
    // the 2.
    EXPECT_DOUBLE_EQ(span.TotalHours(), 26.0 + 3.0 / 60 + 4.0 / 3600 + 0.005 / 3600);
    EXPECT_DOUBLE_EQ(span.TotalMilliseconds(), 93'784'005.0);
    EXPECT_DOUBLE_EQ(TimeSpan::FromHours(36).TotalDays(), 1.5);
    EXPECT_DOUBLE_EQ(TimeSpan(0, 1, 30).TotalMinutes(), 1.5);
    EXPECT_DOUBLE_EQ(TimeSpan(0, 0, 90).TotalSeconds(), 90.0);

    // Each part of a negative span carries the sign, so recombining the parts gives the span again
    // without a separate sign flag.
    TimeSpan negative = -span;
    EXPECT_EQ(negative.Days(), -1);
    EXPECT_EQ(negative.Hours(), -2);
    EXPECT_EQ(negative.Milliseconds(), -5);
    EXPECT_EQ(negative.Duration(), span);
    EXPECT_EQ(span + negative, TimeSpan::Zero());
    EXPECT_EQ(span - span, TimeSpan::Zero());
    EXPECT_LT(negative, span);
    // A default span is zero, so it can start a running sum.
    TimeSpan sum;
    sum += TimeSpan(0, 0, 10);
    sum -= TimeSpan(0, 0, 4);
    EXPECT_EQ(sum, TimeSpan(0, 0, 6));
}

TEST_F(DateTimeTest, TimeSpanLimitsAndText) {
    // Days and the fraction are printed only when they are not zero, and a fraction has seven
    // digits, one per tick position.
    EXPECT_EQ(TimeSpan(1, 2, 3, 4, 5).ToString(), "1.02:03:04.0050000");
    EXPECT_EQ(TimeSpan::Zero().ToString(), "00:00:00");
    EXPECT_EQ(TimeSpan(0, 0, -1).ToString(), "-00:00:01");
    EXPECT_EQ(TimeSpan(6, 23, 59, 59).ToString(), "6.23:59:59");
    EXPECT_EQ(TimeSpan::MaxValue().ToString(), "10675199.02:48:05.4775807");
    // The magnitude here is one tick more than int64 can hold as a positive number, so the text
    // cannot be made by negating the ticks in int64.
    EXPECT_EQ(TimeSpan::MinValue().ToString(), "-10675199.02:48:05.4775808");
    // Plain division would give about 922337203685477.58. That is more than the four representable
    // steps of 0.125 the assertion tolerates at this size, so the total must be capped at the
    // whole millisecond.
    EXPECT_DOUBLE_EQ(TimeSpan::MaxValue().TotalMilliseconds(), 922337203685477.0);

    LogCapture log;
    EXPECT_EQ(TimeSpan::MaxValue() + TimeSpan(1), TimeSpan::MaxValue());
    EXPECT_EQ(TimeSpan::MinValue() - TimeSpan(1), TimeSpan::MinValue());
    EXPECT_EQ(-TimeSpan::MinValue(), TimeSpan::MaxValue());
    EXPECT_EQ(TimeSpan::FromDays(1e20), TimeSpan::MaxValue());
    // This many hours is about 7.7e19 ticks against a limit of about 9.2e18, so even int arguments
    // can overflow the 64-bit total.
    EXPECT_EQ(TimeSpan(INT32_MAX, 0, 0), TimeSpan::MaxValue());
    // One line for each of the five clamps above. The NaN call has to come after this check, since
    // it logs a line of its own.
    EXPECT_EQ(log.Lines().size(), 5u);
    EXPECT_EQ(TimeSpan::FromSeconds(std::nan("")), TimeSpan::Zero());
    EXPECT_EQ(log.Count("not a number", LogLevel::Error), 1);
}

TEST_F(DateTimeTest, RoundTripText) {
    UseZone("Europe/Berlin");
    struct Case {
        DateTime date;
        const char* text;
    };
    // The kind chooses the suffix: Z for UTC, nothing for unspecified, an offset for local. The
    // offset follows the date being written, +01:00 in December and +02:00 in July. Adding
    // 1,234,567 ticks gives the fraction .1234567.
    const Case cases[] = {
        {DateTime(2026, 12, 27, 13, 45, 0, DateTimeKind::Utc), "2026-12-27T13:45:00.0000000Z"},
        {DateTime(2026, 12, 27, 13, 45, 0), "2026-12-27T13:45:00.0000000"},
        {DateTime(2026, 12, 27, 13, 45, 0, DateTimeKind::Local), "2026-12-27T13:45:00.0000000+01:00"},
        {DateTime(2026, 7, 1, 8, 0, 0, DateTimeKind::Local), "2026-07-01T08:00:00.0000000+02:00"},
        {DateTime(DateTime(2026, 1, 2, 3, 4, 5).Ticks() + 1234567, DateTimeKind::Utc),
         "2026-01-02T03:04:05.1234567Z"},
        {DateTime::MinValue(), "0001-01-01T00:00:00.0000000"},
        {DateTime(DateTime::MaxTicks, DateTimeKind::Utc), "9999-12-31T23:59:59.9999999Z"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(c.date.ToRoundTripString(), c.text);
        std::optional<DateTime> parsed = DateTime::TryParseRoundTrip(c.text);
        // ASSERT leaves the test at once, so an empty optional is not dereferenced below.
        ASSERT_TRUE(parsed.has_value());
        // Ticks and kind are compared apart because equality would accept a wrong kind.
        EXPECT_EQ(parsed->Ticks(), c.date.Ticks());
        EXPECT_EQ(parsed->Kind(), c.date.Kind());
    }
    // A local DateTime stores no offset. The same wall time gets +09:00 as soon as the zone
    // changes.
    UseZone("Asia/Tokyo");
    EXPECT_EQ(DateTime(2026, 12, 27, 13, 45, 0, DateTimeKind::Local).ToRoundTripString(),
              "2026-12-27T13:45:00.0000000+09:00");
}

TEST_F(DateTimeTest, ParsingRoundTripText) {
    UseZone("Europe/Berlin");
    // An offset names an instant, which comes back as device local time.
    std::optional<DateTime> fromOffset = DateTime::TryParseRoundTrip("2026-07-15T12:00:00.0000000-03:00");
    ASSERT_TRUE(fromOffset.has_value());
    // 12:00 at -03:00 is 15:00 UTC, which is 17:00 in Berlin in summer.
    EXPECT_EQ(*fromOffset, DateTime(2026, 7, 15, 17, 0, 0));
    EXPECT_EQ(fromOffset->Kind(), DateTimeKind::Local);
    EXPECT_EQ(DateTime::TryParseRoundTrip("2026-07-15T12:00:00Z"), DateTime(2026, 7, 15, 12, 0, 0));
    // Fraction digits count from the left, so .5 means 500 ms, not 5. Comparing the optional with
    // a date also fails if nothing was parsed.
    EXPECT_EQ(DateTime::TryParseRoundTrip("2026-07-15T12:00:00.5"), DateTime(2026, 7, 15, 12, 0, 0, 500));

    // A dot must be followed by one to seven digits, and nothing may follow the suffix. The year 1
    // row would be 23:00 on the last day of year 0 in UTC; parsing rejects it, where
    // ToUniversalTime would clamp.
    const char* bad[] = {
        "",
        "2026-13-01T00:00:00",
        "2026-02-29T00:00:00",
        "2026-12-27 13:45:00",
        "2026-12-27T24:00:00",
        "2026-12-27T13:45:00.",
        "2026-12-27T13:45:00.12345678",
        "2026-12-27T13:45:00Zx",
        "2026-12-27T13:45:00+1:00",
        "2026-12-27T13:45:00.0000000Z ",
        "0001-01-01T00:00:00+01:00",  // before MinValue in UTC
        "26-12-27T13:45:00",
        "2026-1a-27T13:45:00",
    };
    for (const char* text : bad) EXPECT_EQ(DateTime::TryParseRoundTrip(text), std::nullopt) << text;
}

TEST_F(DateTimeTest, CustomFormats) {
    const DateTime d(2026, 12, 27, 13, 45, 7, 89);
    struct Case {
        const char* format;
        const char* expected;
    };
    // A lone letter such as "d" or "s" selects a whole predefined format, while the same letter
    // inside a longer pattern is one field. Fractions are cut, not rounded: 89 ms under "ff" is
    // 08, not 09. Quotes and backslashes keep letters literal, and an empty format acts like "G".
    const Case cases[] = {
        {"yyyy-MM-dd HH:mm:ss.fff", "2026-12-27 13:45:07.089"},
        {"dd/MM/yy", "27/12/26"},
        {"d.M.y H:m:s", "27.12.26 13:45:7"},
        {"'Day' d, MMM", "Day 27, Dec"},
        {"dddd, MMMM d", "Sunday, December 27"},
        {"ddd", "Sun"},
        {"h:mm tt", "1:45 PM"},
        {"HHH", "13"},
        {"ff", "08"},
        {"\\y\\e\\a\\r yyyy", "year 2026"},
        {"\"at\" HH", "at 13"},
        {"s", "2026-12-27T13:45:07"},
        {"d", "12/27/2026"},
        {"G", "12/27/2026 13:45:07"},
        {"", "12/27/2026 13:45:07"},
    };
    for (const Case& c : cases) EXPECT_EQ(d.ToString(c.format), c.expected) << c.format;
    EXPECT_EQ(d.ToString(), "12/27/2026 13:45:07");
    // Hour 0 is written as 12 on the twelve-hour clock, and a single t keeps only the first letter
    // of AM.
    EXPECT_EQ(DateTime(2026, 1, 2, 0, 5, 0).ToString("h:mm t"), "12:05 A");

    LogCapture log;
    // An unknown single letter still produces usable text, the same as the default format, and
    // logs an error.
    EXPECT_EQ(d.ToString("Q"), "12/27/2026 13:45:07");
    EXPECT_EQ(log.Count("unsupported format", LogLevel::Error), 1);
}

// Names are checked from value to text and from text to value, so renaming or reordering an
// enumerator can break this test even where the code still compiles.
TEST_F(DateTimeTest, EnumerationsHaveTheirNames) {
    EXPECT_EQ(EnumName(DayOfWeek::Sunday), "Sunday");
    EXPECT_EQ(static_cast<int>(DayOfWeek::Saturday), 6);
    EXPECT_EQ(EnumParse<DateTimeKind>("Utc"), DateTimeKind::Utc);
    EXPECT_EQ(EnumCount<DayOfWeek>(), 7u);
}

}  // namespace
}  // namespace engine
