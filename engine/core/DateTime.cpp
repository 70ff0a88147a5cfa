/*
 * Implements time spans and calendar dates as 64-bit tick counts, with dates counted from midnight
 * on 0001-01-01. Calendar fields are worked out from the ticks on demand, and changes by calendar
 * unit go to fields and back. Values out of range are logged and clamped to the nearest end rather
 * than thrown, so a date's ticks stay between 0 and MaxTicks, and the conversions rely on that.
 * The C library's local time supplies zone offsets, and the current time comes from Clock.
 */
#include "engine/core/DateTime.h"

#include <algorithm>
#include <cmath>
#include <ctime>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

constexpr int64_t kDaysPer400Years = 146097;
constexpr int64_t kDaysPer100Years = 36524;
constexpr int64_t kDaysPer4Years = 1461;
constexpr int64_t kMillisecondsTo10000 = 315'537'897'600'000;  // days to 10000-01-01 in milliseconds

// Entry m is the number of days before month m + 1, so a month's length is table[month] -
// table[month - 1], and the thirteenth entry closes December.
constexpr int kDaysToMonth365[13] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365};
constexpr int kDaysToMonth366[13] = {0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335, 366};

constexpr const char* kMonthNames[12] = {"January",   "February", "March",    "April",
                                         "May",       "June",     "July",     "August",
                                         "September", "October",  "November", "December"};
constexpr const char* kDayNames[7] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                      "Thursday", "Friday", "Saturday"};

bool LeapYear(int year) {
    return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

int64_t ClampTicks(int64_t ticks) {
    return std::clamp<int64_t>(ticks, 0, DateTime::MaxTicks);
}

bool ValidDate(int year, int month, int day) {
    // The month has to be checked before the tables are read, as it is used as an index.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1) return false;
    const int* table = LeapYear(year) ? kDaysToMonth366 : kDaysToMonth365;
    return day <= table[month] - table[month - 1];
}

int64_t DateToTicks(int year, int month, int day) {
    const int* table = LeapYear(year) ? kDaysToMonth366 : kDaysToMonth365;
    int64_t y = year - 1;
    // Counts whole years before this one with their leap days, then the days within the year. For
    // 1970-01-01 that is 1969 * 365 + 492 - 19 + 4 = 719162 days. The date must already be valid.
    int64_t days = y * 365 + y / 4 - y / 100 + y / 400 + table[month - 1] + day - 1;
    return days * TimeSpan::TicksPerDay;
}

struct Civil {
    int year;
    int month;
    int day;
    int dayOfYear;  // 1-based
};

Civil CivilFromTicks(int64_t ticks) {
    // Peels off cycles of 400, 100, 4 and 1 years, longest first. For 2024-12-31, day 739250, that
    // gives 5, 0 and 5 cycles with 1460 days left.
    int64_t days = ticks / TimeSpan::TicksPerDay;
    int64_t n400 = days / kDaysPer400Years;
    days -= n400 * kDaysPer400Years;
    int64_t n100 =
        std::min<int64_t>(days / kDaysPer100Years, 3);  // the 400th year's last day stays in cycle 3
    days -= n100 * kDaysPer100Years;
    int64_t n4 = days / kDaysPer4Years;
    days -= n4 * kDaysPer4Years;
    // A leap year's last day would count as a fifth year: 1460 / 365 is 4. Held at 3, it leaves
    // day 365 of the cycle's last year, which is 31 December 2024 in the example.
    int64_t n1 = std::min<int64_t>(days / 365, 3);
    days -= n1 * 365;
    Civil c;
    c.year = static_cast<int>(n400 * 400 + n100 * 100 + n4 * 4 + n1 + 1);
    c.dayOfYear = static_cast<int>(days) + 1;
    const int* table = LeapYear(c.year) ? kDaysToMonth366 : kDaysToMonth365;
    // The day index stays below the table's last entry, so the search always stops by December.
    int month = 1;
    while (days >= table[month]) ++month;
    c.month = month;
    c.day = static_cast<int>(days) - table[month - 1] + 1;
    return c;
}

// ---- the device time zone -------------------------------------------------------------------

struct ZoneInfo {
    int64_t offsetSeconds;
    bool daylight;
};

// The zone's offset at a UTC instant given in ticks.
ZoneInfo ZoneAtUtc(int64_t utcTicks) {
    int64_t seconds = (utcTicks - DateTime::UnixEpochTicks) / TimeSpan::TicksPerSecond;
    if (utcTicks < DateTime::UnixEpochTicks &&
        (utcTicks - DateTime::UnixEpochTicks) % TimeSpan::TicksPerSecond != 0) {
        --seconds;  // floor, so an instant just before a change reads the old offset
    }
    std::time_t t = static_cast<std::time_t>(seconds);
    std::tm local{};
    // When the C library can't convert the instant, the zone is taken as UTC.
    if (localtime_r(&t, &local) == nullptr) return {0, false};
    return {static_cast<int64_t>(local.tm_gmtoff), local.tm_isdst > 0};
}

int64_t OffsetTicksAtUtc(int64_t utcTicks) {
    return ZoneAtUtc(utcTicks).offsetSeconds * TimeSpan::TicksPerSecond;
}

// The offset that applies to a local time. A local time can have two offsets (the hour repeated
// when clocks go back) or none (the hour skipped when they go forward); both take the smaller
// offset, which is standard time.
int64_t OffsetTicksForLocal(int64_t localTicks) {
    // The local time is used as if it were UTC, which is wrong by the offset itself. Looking a day
    // to either side as well catches the offsets before and after a change nearby.
    const int64_t probes[] = {localTicks - TimeSpan::TicksPerDay, localTicks,
                              localTicks + TimeSpan::TicksPerDay};
    int64_t best = INT64_MAX;
    int64_t smallest = INT64_MAX;
    for (int64_t probe : probes) {
        int64_t offset = OffsetTicksAtUtc(probe);
        smallest = std::min(smallest, offset);
        // An offset fits only if the zone really uses it at the instant it leads to. In a zone
        // going from +2 to +1 at 01:00 UTC, a local 02:30 fits both, as 00:30 and 01:30 UTC, and
        // +1 is kept.
        if (OffsetTicksAtUtc(localTicks - offset) == offset) best = std::min(best, offset);
    }
    // For a skipped hour nothing fits. With +1 turning to +2 at 01:00 UTC, a local 02:30 takes +1
    // and becomes 01:30 UTC, shown locally as 03:30.
    return best != INT64_MAX ? best : smallest;
}

std::string TwoDigits(int value) {
    std::string s = std::to_string(value);
    return s.size() < 2 ? "0" + s : s;
}

// Pads but never cuts: 42 at width 4 gives "0042", and a longer number is written in full.
std::string Padded(int64_t value, std::size_t width) {
    std::string s = std::to_string(value);
    if (s.size() < width) s.insert(0, width - s.size(), '0');
    return s;
}

std::string OffsetText(int64_t offsetTicks) {
    int64_t minutes = offsetTicks / TimeSpan::TicksPerMinute;
    // The sign is settled before the magnitude is split, so -210 minutes becomes "-03:30". Seconds
    // in an offset are dropped.
    std::string out = minutes < 0 ? "-" : "+";
    if (minutes < 0) minutes = -minutes;
    out += TwoDigits(static_cast<int>(minutes / 60));
    out += ':';
    out += TwoDigits(static_cast<int>(minutes % 60));
    return out;
}

// Whole milliseconds as the original rounded them; false when the value cannot be added at all.
bool RoundedMilliseconds(double value, int64_t& milliseconds) {
    if (std::isnan(value)) return false;
    // Adding a half and then truncating rounds halves away from zero: 2.5 becomes 3 and -2.5
    // becomes -3. The range check comes before the cast, since converting a double too large for
    // int64_t is undefined.
    double scaled = value + (value >= 0 ? 0.5 : -0.5);
    if (scaled <= -static_cast<double>(kMillisecondsTo10000) ||
        scaled >= static_cast<double>(kMillisecondsTo10000)) {
        return false;
    }
    milliseconds = static_cast<int64_t>(scaled);
    return true;
}

// Common path of the From methods: scales to milliseconds and rounds to a whole one, so
// FromMilliseconds(1.5) is 2 ms and FromMilliseconds(0.4) is zero. A value that is not a number
// gives zero, and one too large gives the nearest end of the range.
TimeSpan Interval(double value, double scale, const char* what) {
    if (std::isnan(value)) {
        Log::Error(std::string("TimeSpan::") + what + ": not a number");
        return TimeSpan::Zero();
    }
    double milliseconds = value * scale + (value >= 0 ? 0.5 : -0.5);
    constexpr double kLimit = static_cast<double>(INT64_MAX / TimeSpan::TicksPerMillisecond);
    if (milliseconds > kLimit || milliseconds < -kLimit) {
        Log::Error(std::string("TimeSpan::") + what + ": out of range");
        return milliseconds > 0 ? TimeSpan::MaxValue() : TimeSpan::MinValue();
    }
    return TimeSpan(static_cast<int64_t>(milliseconds) * TimeSpan::TicksPerMillisecond);
}

// Integer counterpart of Interval. The limit is tested before multiplying, because the product
// itself could overflow.
TimeSpan SpanFromMilliseconds(int64_t totalMilliseconds, const char* what) {
    constexpr int64_t kLimit = INT64_MAX / TimeSpan::TicksPerMillisecond;
    if (totalMilliseconds > kLimit || totalMilliseconds < -kLimit) {
        Log::Error(std::string("TimeSpan: ") + what + " out of range");
        return totalMilliseconds > 0 ? TimeSpan::MaxValue() : TimeSpan::MinValue();
    }
    return TimeSpan(totalMilliseconds * TimeSpan::TicksPerMillisecond);
}

}  // namespace

// ---- TimeSpan -------------------------------------------------------------------------------

TimeSpan::TimeSpan(int hours, int minutes, int seconds) {
    // Components may be negative or larger than their usual range and are simply summed: 1 hour
    // and -30 minutes make 30 minutes. They are widened first so that the products don't overflow
    // int.
    int64_t total = static_cast<int64_t>(hours) * 3600 + static_cast<int64_t>(minutes) * 60 + seconds;
    ticks_ = SpanFromMilliseconds(total * 1000, "components").Ticks();
}

TimeSpan::TimeSpan(int days, int hours, int minutes, int seconds, int milliseconds) {
    int64_t total = (static_cast<int64_t>(days) * 86400 + static_cast<int64_t>(hours) * 3600 +
                     static_cast<int64_t>(minutes) * 60 + seconds) *
                        1000 +
                    milliseconds;
    ticks_ = SpanFromMilliseconds(total, "components").Ticks();
}

TimeSpan TimeSpan::FromDays(double value) {
    return Interval(value, 86'400'000.0, "FromDays");
}
TimeSpan TimeSpan::FromHours(double value) {
    return Interval(value, 3'600'000.0, "FromHours");
}
TimeSpan TimeSpan::FromMinutes(double value) {
    return Interval(value, 60'000.0, "FromMinutes");
}
TimeSpan TimeSpan::FromSeconds(double value) {
    return Interval(value, 1'000.0, "FromSeconds");
}
TimeSpan TimeSpan::FromMilliseconds(double value) {
    return Interval(value, 1.0, "FromMilliseconds");
}

double TimeSpan::TotalDays() const {
    return static_cast<double>(ticks_) * (1.0 / TicksPerDay);
}
double TimeSpan::TotalHours() const {
    return static_cast<double>(ticks_) * (1.0 / TicksPerHour);
}
double TimeSpan::TotalMinutes() const {
    return static_cast<double>(ticks_) * (1.0 / TicksPerMinute);
}
double TimeSpan::TotalSeconds() const {
    return static_cast<double>(ticks_) * (1.0 / TicksPerSecond);
}
double TimeSpan::TotalMilliseconds() const {
    constexpr double kMax = static_cast<double>(INT64_MAX / TicksPerMillisecond);
    constexpr double kMin = static_cast<double>(INT64_MIN / TicksPerMillisecond);
    double value = static_cast<double>(ticks_) * (1.0 / TicksPerMillisecond);
    // Held to the whole milliseconds that fit in a span, so MaxValue doesn't report the fraction
    // above them.
    return std::clamp(value, kMin, kMax);
}

TimeSpan TimeSpan::Duration() const {
    return ticks_ < 0 ? -*this : *this;
}

TimeSpan TimeSpan::operator-() const {
    // The minimum has no positive counterpart in 64 bits. Duration negates through here too, so it
    // gives MaxValue for it.
    if (ticks_ == INT64_MIN) {
        Log::Error("TimeSpan: negating the minimum value");
        return MaxValue();
    }
    return TimeSpan(-ticks_);
}

TimeSpan TimeSpan::operator+(TimeSpan other) const {
    int64_t result;
    if (__builtin_add_overflow(ticks_, other.ticks_, &result)) {
        Log::Error("TimeSpan: sum out of range");
        // A sum overflows only when both operands have the same sign, so the sign of either tells
        // which end was passed.
        return other.ticks_ > 0 ? MaxValue() : MinValue();
    }
    return TimeSpan(result);
}

TimeSpan TimeSpan::operator-(TimeSpan other) const {
    int64_t result;
    if (__builtin_sub_overflow(ticks_, other.ticks_, &result)) {
        Log::Error("TimeSpan: difference out of range");
        // A difference overflows only when the signs differ, so subtracting a negative span can
        // only have passed the upper end.
        return other.ticks_ < 0 ? MaxValue() : MinValue();
    }
    return TimeSpan(result);
}

// Writes days only when there are any, and the fraction, always seven digits, only when it isn't
// zero: 1 day, 2 h, 3 min and 4.5 s give "1.02:03:04.5000000".
std::string TimeSpan::ToString() const {
    std::string out;
    // Work on the magnitude as unsigned so MinValue has one too.
    uint64_t magnitude = ticks_ < 0 ? 0 - static_cast<uint64_t>(ticks_) : static_cast<uint64_t>(ticks_);
    if (ticks_ < 0) out += '-';
    uint64_t days = magnitude / TicksPerDay;
    uint64_t rest = magnitude % TicksPerDay;
    if (days > 0) out += std::to_string(days) + ".";
    out += TwoDigits(static_cast<int>(rest / TicksPerHour)) + ":";
    out += TwoDigits(static_cast<int>(rest / TicksPerMinute % 60)) + ":";
    out += TwoDigits(static_cast<int>(rest / TicksPerSecond % 60));
    uint64_t fraction = rest % TicksPerSecond;
    if (fraction != 0) {
        out += '.';
        out += Padded(static_cast<int64_t>(fraction), 7);
    }
    return out;
}

// ---- DateTime -------------------------------------------------------------------------------

DateTime::DateTime(int64_t ticks, DateTimeKind kind) : ticks_(ticks), kind_(kind) {
    if (ticks < 0 || ticks > MaxTicks) {
        Log::Error("DateTime: ticks out of range: " + std::to_string(ticks));
        ticks_ = ClampTicks(ticks);
    }
}

DateTime::DateTime(int year, int month, int day, DateTimeKind kind)
    : DateTime(year, month, day, 0, 0, 0, 0, kind) {}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, DateTimeKind kind)
    : DateTime(year, month, day, hour, minute, second, 0, kind) {}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond,
                   DateTimeKind kind)
    : kind_(kind) {
    // Nothing is carried over: hour 24 or second 60 makes the whole date invalid. The result is
    // then 0001-01-01 at midnight, with the requested kind kept.
    if (!ValidDate(year, month, day) || hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 ||
        second > 59 || millisecond < 0 || millisecond > 999) {
        Log::Error("DateTime: invalid date " + std::to_string(year) + "-" + std::to_string(month) + "-" +
                   std::to_string(day) + " " + std::to_string(hour) + ":" + std::to_string(minute) + ":" +
                   std::to_string(second) + "." + std::to_string(millisecond));
        ticks_ = 0;
        return;
    }
    ticks_ = DateToTicks(year, month, day) + hour * TimeSpan::TicksPerHour +
             minute * TimeSpan::TicksPerMinute + second * TimeSpan::TicksPerSecond +
             millisecond * TimeSpan::TicksPerMillisecond;
}

DateTime DateTime::Now() {
    return UtcNow().ToLocalTime();
}
DateTime DateTime::UtcNow() {
    return FromUnixTimeMilliseconds(Clock::UnixMilliseconds());
}
DateTime DateTime::Today() {
    return Now().Date();
}

DateTime DateTime::FromUnixTimeMilliseconds(int64_t milliseconds) {
    constexpr int64_t kMin = -UnixEpochTicks / TimeSpan::TicksPerMillisecond;
    constexpr int64_t kMax = (MaxTicks - UnixEpochTicks) / TimeSpan::TicksPerMillisecond;
    // Clamped before the multiplication below, which could overflow for extreme input.
    if (milliseconds < kMin || milliseconds > kMax) {
        Log::Error("DateTime: Unix milliseconds out of range: " + std::to_string(milliseconds));
        milliseconds = std::clamp(milliseconds, kMin, kMax);
    }
    return DateTime(milliseconds * TimeSpan::TicksPerMillisecond + UnixEpochTicks, DateTimeKind::Utc);
}

TimeSpan DateTime::StandardUtcOffset() {
    // Compare midwinter and midsummer of the current year: the one without daylight saving is the
    // base offset (either hemisphere). A zone without daylight saving has both equal.
    int year = FromUnixTimeMilliseconds(Clock::UnixMilliseconds()).Year();
    ZoneInfo january = ZoneAtUtc(DateToTicks(year, 1, 1));
    ZoneInfo july = ZoneAtUtc(DateToTicks(year, 7, 1));
    int64_t seconds;
    if (january.daylight != july.daylight) {
        seconds = january.daylight ? july.offsetSeconds : january.offsetSeconds;
    } else {
        // Here the daylight flags don't tell the two dates apart, so the smaller offset is taken.
        seconds = std::min(january.offsetSeconds, july.offsetSeconds);
    }
    return TimeSpan(seconds * TimeSpan::TicksPerSecond);
}

bool DateTime::IsLeapYear(int year) {
    if (year < 1 || year > 9999) {
        Log::Error("DateTime::IsLeapYear: year out of range: " + std::to_string(year));
        return false;
    }
    return LeapYear(year);
}

int DateTime::DaysInMonth(int year, int month) {
    if (year < 1 || year > 9999 || month < 1 || month > 12) {
        Log::Error("DateTime::DaysInMonth: invalid month " + std::to_string(year) + "-" +
                   std::to_string(month));
        return 0;
    }
    const int* table = LeapYear(year) ? kDaysToMonth366 : kDaysToMonth365;
    return table[month] - table[month - 1];
}

int DateTime::Year() const {
    return CivilFromTicks(ticks_).year;
}
int DateTime::Month() const {
    return CivilFromTicks(ticks_).month;
}
int DateTime::Day() const {
    return CivilFromTicks(ticks_).day;
}
int DateTime::DayOfYear() const {
    return CivilFromTicks(ticks_).dayOfYear;
}

// The enum counts from Sunday as 0, hence the + 1 for day 0. Day 719162, 1970-01-01, gives 719163
// % 7 = 4, a Thursday.
engine::DayOfWeek DateTime::DayOfWeek() const {
    // 0001-01-01 was a Monday.
    return static_cast<engine::DayOfWeek>((ticks_ / TimeSpan::TicksPerDay + 1) % 7);
}

DateTime DateTime::Date() const {
    return DateTime(ticks_ - ticks_ % TimeSpan::TicksPerDay, kind_);
}

DateTime DateTime::AddTicks(int64_t ticks) const {
    // Compares with the room left on either side instead of adding first, so even the largest tick
    // counts can't overflow.
    if (ticks > MaxTicks - ticks_ || ticks < -ticks_) {
        Log::Error("DateTime: result out of range");
        return DateTime(ticks > 0 ? MaxTicks : 0, kind_);
    }
    return DateTime(ticks_ + ticks, kind_);
}

// The fractional Add methods all pass through AddMilliseconds, so the amount is rounded to a whole
// millisecond: AddDays(0.5) adds 43200000, while AddSeconds(0.0001) adds nothing.
DateTime DateTime::AddDays(double days) const {
    return AddMilliseconds(days * 86'400'000.0);
}
DateTime DateTime::AddHours(double hours) const {
    return AddMilliseconds(hours * 3'600'000.0);
}
DateTime DateTime::AddMinutes(double minutes) const {
    return AddMilliseconds(minutes * 60'000.0);
}
DateTime DateTime::AddSeconds(double seconds) const {
    return AddMilliseconds(seconds * 1'000.0);
}

DateTime DateTime::AddMilliseconds(double milliseconds) const {
    int64_t whole = 0;
    if (!RoundedMilliseconds(milliseconds, whole)) {
        if (std::isnan(milliseconds)) {
            Log::Error("DateTime: adding a value that is not a number");
            return *this;
        }
        Log::Error("DateTime: result out of range");
        // Infinite amounts end here as well, at the end of the range their sign points to.
        return DateTime(milliseconds > 0 ? MaxTicks : 0, kind_);
    }
    return AddTicks(whole * TimeSpan::TicksPerMillisecond);
}

DateTime DateTime::AddMonths(int months) const {
    Civil c = CivilFromTicks(ticks_);
    int64_t index = static_cast<int64_t>(c.month) - 1 + months;
    // Rounds down for negative indexes, where plain division would round towards zero. Two months
    // before January is index -2, so the shift is -1 and the month comes out as 11.
    int64_t yearShift = index >= 0 ? index / 12 : (index - 11) / 12;
    int64_t year = c.year + yearShift;
    int month = static_cast<int>(index - yearShift * 12) + 1;
    if (year < 1 || year > 9999) {
        Log::Error("DateTime: result out of range");
        return DateTime(year > 9999 ? MaxTicks : 0, kind_);
    }
    // A day the target month lacks becomes its last one: 31 January less two months is 30
    // November. The time of day is added back unchanged.
    int day = std::min(c.day, DaysInMonth(static_cast<int>(year), month));
    return DateTime(DateToTicks(static_cast<int>(year), month, day) + ticks_ % TimeSpan::TicksPerDay, kind_);
}

DateTime DateTime::AddYears(int years) const {
    // Refuses amounts that would leave the range from any starting year, before the multiplication
    // by 12 can overflow. Going through AddMonths also turns 29 February into the 28th when the
    // target year has no leap day.
    if (years < -10000 || years > 10000) {
        Log::Error("DateTime: result out of range");
        return DateTime(years > 0 ? MaxTicks : 0, kind_);
    }
    return AddMonths(years * 12);
}

DateTime DateTime::operator-(TimeSpan span) const {
    if (span.Ticks() == INT64_MIN) return AddTicks(INT64_MAX);  // beyond the range either way
    return AddTicks(-span.Ticks());
}

DateTime DateTime::ToLocalTime() const {
    // A date of unspecified kind is read as UTC here, while ToUniversalTime reads it as local.
    // Converting one both ways is therefore not neutral.
    if (kind_ == DateTimeKind::Local) return *this;
    // Near either end of the calendar the offset can push past the range, so the sum is clamped
    // without a log entry.
    return DateTime(ClampTicks(ticks_ + OffsetTicksAtUtc(ticks_)), DateTimeKind::Local);
}

DateTime DateTime::ToUniversalTime() const {
    if (kind_ == DateTimeKind::Utc) return *this;
    return DateTime(ClampTicks(ticks_ - OffsetTicksForLocal(ticks_)), DateTimeKind::Utc);
}

int64_t DateTime::ToUnixTimeMilliseconds() const {
    // Both counts are cut to milliseconds before subtracting, which rounds down before 1970 too:
    // half a millisecond before the epoch gives -1, not 0.
    return ToUniversalTime().ticks_ / TimeSpan::TicksPerMillisecond -
           UnixEpochTicks / TimeSpan::TicksPerMillisecond;
}

namespace {

int IsoDayOfWeek(engine::DayOfWeek day) {
    int d = static_cast<int>(day);
    return d == 0 ? 7 : d;  // Monday 1 .. Sunday 7
}

int IsoWeeksInYear(int year) {
    // p gives the weekday of 31 December, with Sunday as 0. A year has 53 weeks when it ends on a
    // Thursday, or when the one before ended on a Wednesday and so it starts on a Thursday. For
    // 2020, p is 2510 % 7 = 4, so 53.
    auto p = [](int y) { return (y + y / 4 - y / 100 + y / 400) % 7; };
    return p(year) == 4 || p(year - 1) == 3 ? 53 : 52;
}

// Week number from the day index in its year (0-based) and that day's weekday; recursion into
// the previous year needs no DateTime, so year 1 works too (year 0 is a leap year).
int WeekOfYearFullDays(int year, int dayIndex, int weekday, int firstDay, int fullDays) {
    // Steps back dayIndex days from the known weekday. The outer + 7 and % 7 bring a negative
    // remainder back into 0 to 6.
    int weekdayOfJan1 = ((weekday - dayIndex % 7) % 7 + 7) % 7;
    int offset = ((firstDay - weekdayOfJan1) % 7 + 7) % 7;  // days from 1 January to the first firstDay
    if (offset != 0 && offset >= fullDays) offset -= 7;     // the partial first week counts as week 1
    // Counts from the start of week 1, which lies before 1 January when offset is negative. With
    // Monday first, four days needed and a year starting on a Tuesday, offset goes from 6 to -1
    // and 1 January falls in week 1.
    int day = dayIndex - offset;
    if (day >= 0) return day / 7 + 1;
    int previousYear = year - 1;
    bool leap = previousYear % 4 == 0 && (previousYear % 100 != 0 || previousYear % 400 == 0);
    // A day before week 1 belongs to the previous year's last week, so the number is that of 31
    // December. For Saturday 2022-01-01 with Monday first and four days, that is index 364 on a
    // Friday, which gives week 52. The recursion goes one level deep, since so late a day can't
    // precede week 1.
    return WeekOfYearFullDays(previousYear, leap ? 365 : 364, (weekdayOfJan1 + 6) % 7, firstDay, fullDays);
}

}  // namespace

int DateTime::IsoWeekOfYear() const {
    int year = Year();
    // Gives 0 for days that belong to the previous year's last week: Sunday 2021-01-03 has (3 - 7
    // + 10) / 7 = 0 and so is in week 53 of 2020.
    int week = (DayOfYear() - IsoDayOfWeek(DayOfWeek()) + 10) / 7;
    if (week < 1) return IsoWeeksInYear(year - 1);
    // Late December can already be in week 1 of the next year: Monday 2024-12-30 computes as 53,
    // but 2024 has 52 weeks.
    if (week > IsoWeeksInYear(year)) return 1;
    return week;
}

int DateTime::IsoWeekYear() const {
    int year = Year();
    // Same calculation as IsoWeekOfYear, and the two must stay in step: a week number means
    // something only with the year from here. 2024-12-30 is week 1 of 2025.
    int week = (DayOfYear() - IsoDayOfWeek(DayOfWeek()) + 10) / 7;
    if (week < 1) return year - 1;
    if (week > IsoWeeksInYear(year)) return year + 1;
    return year;
}

int DateTime::WeekOfYear(CalendarWeekRule rule, engine::DayOfWeek firstDayOfWeek) const {
    int dayIndex = DayOfYear() - 1;
    int weekday = static_cast<int>(DayOfWeek());
    int firstDay = static_cast<int>(firstDayOfWeek);
    switch (rule) {
        case CalendarWeekRule::FirstDay: {
            int weekdayOfJan1 = ((weekday - dayIndex % 7) % 7 + 7) % 7;
            // Days of the first week that fall before 1 January. With Sunday first and a year
            // starting on a Saturday it is 6, so 1 January is week 1 and 2 January already week 2.
            int offset = ((weekdayOfJan1 - firstDay) % 7 + 7) % 7;
            return (dayIndex + offset) / 7 + 1;
        }
        case CalendarWeekRule::FirstFullWeek:
            // The offset is at most 6, so with 7 a partial week never counts as the first.
            return WeekOfYearFullDays(Year(), dayIndex, weekday, firstDay, 7);
        case CalendarWeekRule::FirstFourDayWeek:
            return WeekOfYearFullDays(Year(), dayIndex, weekday, firstDay, 4);
    }
    Log::Error("DateTime::WeekOfYear: unknown rule");
    return 0;
}

std::string DateTime::ToRoundTripString() const {
    return ToString("o");
}

std::optional<DateTime> DateTime::TryParseRoundTrip(std::string_view text) {
    // Reads exactly count digits and checks the length first, so short text, signs and spaces all
    // fail without reading past the end.
    auto number = [&](std::size_t pos, std::size_t count, int& out) {
        if (pos + count > text.size()) return false;
        out = 0;
        for (std::size_t i = pos; i < pos + count; ++i) {
            if (text[i] < '0' || text[i] > '9') return false;
            out = out * 10 + (text[i] - '0');
        }
        return true;
    };
    auto at = [&](std::size_t pos, char c) { return pos < text.size() && text[pos] == c; };

    int year, month, day, hour, minute, second;
    if (!number(0, 4, year) || !at(4, '-') || !number(5, 2, month) || !at(7, '-') || !number(8, 2, day) ||
        !at(10, 'T') || !number(11, 2, hour) || !at(13, ':') || !number(14, 2, minute) || !at(16, ':') ||
        !number(17, 2, second)) {
        return std::nullopt;
    }
    // Only upper limits are needed for the time, as plain digits can't give a negative number.
    if (!ValidDate(year, month, day) || hour > 23 || minute > 59 || second > 59) return std::nullopt;
    int64_t ticks = DateToTicks(year, month, day) + hour * TimeSpan::TicksPerHour +
                    minute * TimeSpan::TicksPerMinute + second * TimeSpan::TicksPerSecond;
    std::size_t pos = 19;
    if (at(pos, '.')) {
        ++pos;
        int64_t fraction = 0;
        std::size_t digits = 0;
        while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
            // More than seven digits would be finer than a tick, so such text is refused rather
            // than rounded.
            if (++digits > 7) return std::nullopt;
            fraction = fraction * 10 + (text[pos] - '0');
            ++pos;
        }
        if (digits == 0) return std::nullopt;
        // Scales a shorter fraction to ticks: ".5" is read as 5 and becomes 5000000.
        for (std::size_t i = digits; i < 7; ++i) fraction *= 10;
        ticks += fraction;
    }
    // The ending decides the kind: nothing gives Unspecified, "Z" gives Utc and an offset gives
    // Local. Text after any of these makes the parse fail.
    if (pos == text.size()) return DateTime(ticks, DateTimeKind::Unspecified);
    if (at(pos, 'Z') && pos + 1 == text.size()) return DateTime(ticks, DateTimeKind::Utc);
    if ((at(pos, '+') || at(pos, '-')) && pos + 6 == text.size()) {
        int offsetHours, offsetMinutes;
        if (!number(pos + 1, 2, offsetHours) || !at(pos + 3, ':') || !number(pos + 4, 2, offsetMinutes) ||
            offsetHours > 14 || offsetMinutes > 59) {
            return std::nullopt;
        }
        int64_t offset = offsetHours * TimeSpan::TicksPerHour + offsetMinutes * TimeSpan::TicksPerMinute;
        if (at(pos, '-')) offset = -offset;
        // Written time is UTC plus the offset, so the offset is taken away. The result is then
        // shown in this device's zone, which need not be the one in the text.
        int64_t utc = ticks - offset;
        if (utc < 0 || utc > MaxTicks) return std::nullopt;
        return DateTime(utc, DateTimeKind::Utc).ToLocalTime();
    }
    return std::nullopt;
}

std::string DateTime::ToString() const {
    return ToString("G");
}

std::string DateTime::ToString(std::string_view format) const {
    if (format.empty()) format = "G";
    // A single character names a standard format and is expanded into a pattern, and an unknown
    // one is logged and written as "G". A lone 'd' is therefore the whole date, not the day
    // number.
    if (format.size() == 1) {
        switch (format[0]) {
            case 'o':
            case 'O':
                return ToString("yyyy'-'MM'-'dd'T'HH':'mm':'ss'.'fffffffK");
            case 's':
                return ToString("yyyy'-'MM'-'dd'T'HH':'mm':'ss");
            case 'd':
                return ToString("MM'/'dd'/'yyyy");
            case 'G':
                return ToString("MM'/'dd'/'yyyy HH':'mm':'ss");
            default:
                Log::Error("DateTime::ToString: unsupported format \"" + std::string(format) + "\"");
                return ToString("G");
        }
    }
    const Civil c = CivilFromTicks(ticks_);
    std::string out;
    for (std::size_t i = 0; i < format.size();) {
        char ch = format[i];
        // Counts how often the letter repeats, which selects the form to write. A case may change
        // run, and the loop then moves on by that many characters.
        std::size_t run = 1;
        while (i + run < format.size() && format[i + run] == ch) ++run;
        switch (ch) {
            case 'y':
                // For 2005, one letter gives "5" and two give "05"; longer runs give the full year
                // padded to their length.
                out += run <= 2 ? (run == 1 ? std::to_string(c.year % 100) : TwoDigits(c.year % 100))
                                : Padded(c.year, run);
                break;
            case 'M':
                if (run >= 4) {
                    out += kMonthNames[c.month - 1];
                } else if (run == 3) {
                    out += std::string_view(kMonthNames[c.month - 1]).substr(0, 3);
                } else {
                    out += run == 1 ? std::to_string(c.month) : TwoDigits(c.month);
                }
                break;
            case 'd':
                if (run >= 4) {
                    out += kDayNames[static_cast<int>(DayOfWeek())];
                } else if (run == 3) {
                    out += std::string_view(kDayNames[static_cast<int>(DayOfWeek())]).substr(0, 3);
                } else {
                    out += run == 1 ? std::to_string(c.day) : TwoDigits(c.day);
                }
                break;
            case 'H':
                out += run == 1 ? std::to_string(Hour()) : TwoDigits(Hour());
                break;
            case 'h': {
                // Midnight and noon are both written as 12, and 13 becomes 1.
                int hour12 = Hour() % 12 == 0 ? 12 : Hour() % 12;
                out += run == 1 ? std::to_string(hour12) : TwoDigits(hour12);
                break;
            }
            case 'm':
                out += run == 1 ? std::to_string(Minute()) : TwoDigits(Minute());
                break;
            case 's':
                out += run == 1 ? std::to_string(Second()) : TwoDigits(Second());
                break;
            case 'f': {
                std::size_t digits = std::min<std::size_t>(run, 7);
                int64_t fraction = ticks_ % TimeSpan::TicksPerSecond;  // seven digits
                // Surplus digits are cut, not rounded: a fraction of 1239999 ticks in three digits
                // is "123". Padding afterwards restores leading zeros.
                for (std::size_t k = digits; k < 7; ++k) fraction /= 10;
                out += Padded(fraction, digits);
                break;
            }
            case 't':
                out += run == 1 ? (Hour() < 12 ? "A" : "P") : (Hour() < 12 ? "AM" : "PM");
                break;
            case 'K':
                // Each K stands for itself, so a run isn't swallowed. An unspecified kind writes
                // nothing.
                run = 1;
                if (kind_ == DateTimeKind::Utc) out += 'Z';
                if (kind_ == DateTimeKind::Local) out += OffsetText(OffsetTicksForLocal(ticks_));
                break;
            case '\'':
            case '"': {
                std::size_t close = format.find(ch, i + 1);
                // Without a closing quote, the rest of the format is literal text.
                std::size_t end = close == std::string_view::npos ? format.size() : close;
                out.append(format.substr(i + 1, end - i - 1));
                // Skips the text with both of its quotes; if the closing one is absent, this
                // passes the end and the loop stops.
                run = end + 1 - i;
                break;
            }
            case '\\':
                if (i + 1 < format.size()) out += format[i + 1];
                run = 2;
                break;
            default:
                out += ch;
                // Copied one at a time, so separators such as ':' and '/' come out as they stand.
                run = 1;
                break;
        }
        i += run;
    }
    return out;
}

}  // namespace engine
