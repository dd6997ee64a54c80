// Days and civil dates convert through the proleptic Gregorian calendar counted in 400-year eras
// of 146097 days, which makes both directions exact for every year, before 1970 included.
#include "platform/LocalDateTime.h"

#include <algorithm>
#include <cmath>

namespace {

// Turns a count of milliseconds since 1970 into calendar fields and back. FromCivil checks the
// fields and packs them into one count; the getters unpack it again on each call, the date through
// GetCivil and the time through GetTimeOfDay. Both split off the day with FloorDivide, so date and
// time agree on either side of 1970.
constexpr std::int64_t MillisecondsPerDay = TimeSpan::MillisecondsPerDay;

// Division rounding toward minus infinity, so that dates before 1970 fall on the right day.
constexpr std::int64_t FloorDivide(std::int64_t value, std::int64_t divisor) {
    std::int64_t quotient = value / divisor;
    // Plain division truncates toward zero: -1 ms over a day gives 0 with a remainder, so 1 is
    // taken off and the day is -1, 31 December 1969.
    return (value % divisor != 0 && (value < 0) != (divisor < 0)) ? quotient - 1 : quotient;
}

constexpr bool IsLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

constexpr int DaysInMonth(int year, int month) {
    constexpr int Days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeapYear(year) ? 29 : Days[month - 1];
}

// Days from 1970-01-01 to that date.
constexpr std::int64_t DaysFromCivil(std::int64_t year, int month, int day) {
    // Years are counted from March, so January and February belong to the year before and a leap
    // day falls at the year's end, where it shifts no later month.
    year -= month <= 2 ? 1 : 0;
    const std::int64_t era = FloorDivide(year, 400);
    const std::int64_t yearOfEra = year - era * 400;
    // March counts as month 0; (153 * m + 2) / 5 gives the days before month m, such as 306 for
    // January (m = 10).
    const std::int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

static_assert(DaysFromCivil(1970, 1, 1) == 0);
static_assert(DaysFromCivil(2000, 3, 1) == 11017);
static_assert(DaysFromCivil(1969, 12, 31) == -1);

}  // namespace

std::optional<LocalDateTime> LocalDateTime::FromCivil(int year, int month, int day, int hour,
                                                      int minute, int second, int millisecond) {
    // The month is tested before DaysInMonth, which uses it as an array index.
    if (month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month) || hour < 0 ||
        hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || millisecond < 0 ||
        millisecond > 999) {
        return std::nullopt;
    }
    const std::int64_t timeOfDay =
        ((static_cast<std::int64_t>(hour) * 60 + minute) * 60 + second) * 1000 + millisecond;
    return LocalDateTime(DaysFromCivil(year, month, day) * MillisecondsPerDay + timeOfDay);
}

LocalDateTime::Civil LocalDateTime::GetCivil() const {
    const std::int64_t days = FloorDivide(_milliseconds, MillisecondsPerDay) + 719468;
    const std::int64_t era = FloorDivide(days, 146097);
    const std::int64_t dayOfEra = days - era * 146097;
    // Taking out the leap days passed leaves 365-day years; the last term keeps the era's final
    // day, 146096, in year 399 instead of 400.
    const std::int64_t yearOfEra =
        (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    // Inverts the month formula of DaysFromCivil: day 306 gives 1532 / 153 = 10, which is January,
    // day 1.
    const std::int64_t shiftedMonth = (5 * dayOfYear + 2) / 153;
    const int day = static_cast<int>(dayOfYear - (153 * shiftedMonth + 2) / 5 + 1);
    const int month = static_cast<int>(shiftedMonth < 10 ? shiftedMonth + 3 : shiftedMonth - 9);
    const int year = static_cast<int>(yearOfEra + era * 400 + (month <= 2 ? 1 : 0));
    return {year, month, day};
}

std::int64_t LocalDateTime::GetTimeOfDay() const {
    // Never negative: -1 ms gives 86399999, read as 23:59:59.999.
    return _milliseconds - FloorDivide(_milliseconds, MillisecondsPerDay) * MillisecondsPerDay;
}

int LocalDateTime::GetYear() const {
    return GetCivil().year;
}

int LocalDateTime::GetMonth() const {
    return GetCivil().month;
}

int LocalDateTime::GetDay() const {
    return GetCivil().day;
}

int LocalDateTime::GetHour() const {
    return static_cast<int>(GetTimeOfDay() / 3600000);
}

int LocalDateTime::GetMinute() const {
    return static_cast<int>(GetTimeOfDay() / 60000 % 60);
}

int LocalDateTime::GetSecond() const {
    return static_cast<int>(GetTimeOfDay() / 1000 % 60);
}

int LocalDateTime::GetMillisecond() const {
    return static_cast<int>(GetTimeOfDay() % 1000);
}

LocalDateTime LocalDateTime::AddMinutes(double minutes) const {
    // Summed in doubles and held to the span of dates first, so that no sum can overflow.
    const double sum = static_cast<double>(_milliseconds) + minutes * 60000.0;
    // Both limits lie below 2^53, so a double holds them exactly.
    const double held = std::clamp(sum, static_cast<double>(EarliestMilliseconds),
                                   static_cast<double>(LatestMilliseconds));
    return LocalDateTime(std::llround(held));
}
