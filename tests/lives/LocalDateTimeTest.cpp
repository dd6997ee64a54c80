// The wall-clock arithmetic under the lives: calendar dates, adding minutes, and the parts of a
// difference as the countdown shows them.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>

#include "lives/DateTimeExtension.h"
#include "platform/LocalDateTime.h"

namespace {

// Checks LocalDateTime by taking values round a loop: civil fields go in through FromCivil, are
// shifted by AddMinutes or subtracted into a TimeSpan, and are compared part by part with figures
// worked out by hand. At builds the readings that must exist, while the tests of refusal and of
// the calendar's ends call FromCivil directly because its answer is what they examine. The tests
// share no state, so they can run in any order.
struct CivilCase {
    int year, month, day, hour, minute, second, millisecond;
};

LocalDateTime At(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                 int millisecond = 0) {
    // A fatal assertion cannot be used in a function that returns a value, so a refused date is
    // recorded as a failure and a default reading stands in for it.
    std::optional<LocalDateTime> date =
        LocalDateTime::FromCivil(year, month, day, hour, minute, second, millisecond);
    EXPECT_TRUE(date.has_value());
    return date.value_or(LocalDateTime{});
}

TEST(LocalDateTimeTest, ACivilReadingReadsBackFieldByField) {
    // The rows sit on edges: the last millisecond before 1970, 29 February in a century year
    // divisible by 400, and the first and last years allowed.
    const CivilCase cases[] = {
        {1970, 1, 1, 0, 0, 0, 0},   {1969, 12, 31, 23, 59, 59, 999},
        {2000, 2, 29, 12, 0, 0, 0}, {2024, 3, 5, 14, 7, 9, 250},
        {1600, 3, 1, 6, 30, 0, 1},  {9999, 12, 31, 23, 59, 59, 999},
        {1, 1, 1, 0, 0, 0, 0},
    };
    for (const CivilCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.year << "-" << c.month << "-" << c.day);
        LocalDateTime date = At(c.year, c.month, c.day, c.hour, c.minute, c.second, c.millisecond);
        EXPECT_EQ(date.GetYear(), c.year);
        EXPECT_EQ(date.GetMonth(), c.month);
        EXPECT_EQ(date.GetDay(), c.day);
        EXPECT_EQ(date.GetHour(), c.hour);
        EXPECT_EQ(date.GetMinute(), c.minute);
        EXPECT_EQ(date.GetSecond(), c.second);
        EXPECT_EQ(date.GetMillisecond(), c.millisecond);
    }
}

TEST(LocalDateTimeTest, EveryDayOfFourCenturiesFollowsTheOneBefore) {
    LocalDateTime day = At(1899, 12, 31);
    // Four hundred Gregorian years hold 400 * 365 + 97 = 146097 days, so the walk from 31 December
    // 1899 ends on 31 December 2299. It passes 1900, 2100 and 2200, which have no 29 February, and
    // 2000, which has one.
    for (int i = 0; i < 146097; ++i) {
        LocalDateTime next = day.AddMinutes(24 * 60);
        bool sameMonth = next.GetMonth() == day.GetMonth() && next.GetDay() == day.GetDay() + 1;
        // The month may change only from its true last day: after 31 January, FromCivil must
        // refuse day 32. The remainder turns December into January, 12 % 12 + 1 = 1.
        bool nextMonth = next.GetDay() == 1 && (next.GetMonth() == day.GetMonth() % 12 + 1) &&
                         !LocalDateTime::FromCivil(day.GetYear(), day.GetMonth(), day.GetDay() + 1);
        // Each day is built on the one before, so the walk stops at the first wrong step.
        ASSERT_TRUE(sameMonth || nextMonth)
            << day.GetYear() << "-" << day.GetMonth() << "-" << day.GetDay();
        // The month number falls only from 12 to 1, and only then must the year grow.
        ASSERT_EQ(next.GetYear(), day.GetYear() + (next.GetMonth() < day.GetMonth() ? 1 : 0));
        day = next;
    }
    EXPECT_EQ(day.GetYear(), 2299);
    EXPECT_EQ(day.GetMonth(), 12);
    EXPECT_EQ(day.GetDay(), 31);
}

TEST(LocalDateTimeTest, ReadingsOutsideTheCalendarAreRefused) {
    const CivilCase cases[] = {
        {2023, 2, 29, 0, 0, 0, 0},   {1900, 2, 29, 0, 0, 0, 0}, {2024, 4, 31, 0, 0, 0, 0},
        {2024, 13, 1, 0, 0, 0, 0},   {2024, 0, 1, 0, 0, 0, 0},  {2024, 1, 0, 0, 0, 0, 0},
        {2024, 1, 1, 24, 0, 0, 0},   {2024, 1, 1, 0, 60, 0, 0}, {2024, 1, 1, 0, 0, 60, 0},
        {2024, 1, 1, 0, 0, 0, 1000}, {2024, 1, 1, -1, 0, 0, 0},
    };
    for (const CivilCase& c : cases) {
        EXPECT_FALSE(LocalDateTime::FromCivil(c.year, c.month, c.day, c.hour, c.minute, c.second,
                                              c.millisecond))
            << c.year << "-" << c.month << "-" << c.day << " " << c.hour << ":" << c.minute << ":"
            << c.second << "." << c.millisecond;
    }
    // The counterpart of the refused 1900 row: a century year divisible by 400 keeps its 29
    // February.
    EXPECT_TRUE(LocalDateTime::FromCivil(2000, 2, 29));
}

TEST(LocalDateTimeTest, AddingMinutesCrossesDaysMonthsAndYears) {
    EXPECT_EQ(At(2024, 2, 28, 23, 50).AddMinutes(30), At(2024, 2, 29, 0, 20));
    EXPECT_EQ(At(2023, 12, 31, 23, 45, 10).AddMinutes(30), At(2024, 1, 1, 0, 15, 10));
    EXPECT_EQ(At(2024, 3, 1, 0, 10).AddMinutes(-30), At(2024, 2, 29, 23, 40));
    // Fractions of a minute count: 0.5 is thirty seconds.
    EXPECT_EQ(At(2024, 3, 1).AddMinutes(0.5), At(2024, 3, 1, 0, 0, 30));
}

TEST(LocalDateTimeTest, TheDifferenceHasTruncatedPartsOfItsOwnSign) {
    // The field names give only the order of subtraction; in rows four to six the first reading is
    // the earlier one, to get a negative span.
    struct Case {
        LocalDateTime later;
        LocalDateTime earlier;
        std::int64_t days;
        int hours, minutes, seconds;
        double totalMinutes;
    };
    const LocalDateTime base = At(2024, 3, 5, 14, 7, 9);
    // Parts are cut towards zero while the total keeps the fraction: 1:05:03.5 reversed gives -1,
    // -5 and -3, not -4. A span of -400 ms has every part 0 yet a negative total, and 26 hours
    // read as 1 day and 2 hours.
    const Case cases[] = {
        {At(2024, 3, 5, 15, 12, 12), base, 0, 1, 5, 3, 65.05},
        {At(2024, 3, 6, 16, 7, 9), base, 1, 2, 0, 0, 26 * 60.0},
        {At(2024, 3, 5, 15, 12, 12, 500), base, 0, 1, 5, 3, 65.0 + 3.5 / 60},
        {base, At(2024, 3, 5, 15, 12, 12, 500), 0, -1, -5, -3, -(65.0 + 3.5 / 60)},
        {base, At(2024, 3, 5, 14, 7, 9, 400), 0, 0, 0, 0, -0.4 / 60},
        {base, At(2024, 3, 7, 14, 17, 9), -2, 0, -10, 0, -(2 * 1440.0 + 10)},
        {base, base, 0, 0, 0, 0, 0.0},
    };
    for (const Case& c : cases) {
        const TimeSpan span = c.later - c.earlier;
        SCOPED_TRACE(testing::Message() << span.GetTotalMilliseconds() << " ms");
        EXPECT_EQ(span.GetDays(), c.days);
        EXPECT_EQ(span.GetHours(), c.hours);
        EXPECT_EQ(span.GetMinutes(), c.minutes);
        EXPECT_EQ(span.GetSeconds(), c.seconds);
        EXPECT_NEAR(span.GetTotalMinutes(), c.totalMinutes, 1e-9);
    }
}

TEST(LocalDateTimeTest, ReadingsAndSumsStayWithinTheYearsOneTo9999) {
    struct Case {
        const char* name;
        LocalDateTime reading;
        const char* stored;
    };
    const LocalDateTime last = LocalDateTime::FromCivil(9999, 12, 31, 23, 30).value();
    const LocalDateTime first = LocalDateTime::FromCivil(1, 1, 1, 0, 30).value();
    // Results beyond the calendar stop at its nearest end instead of wrapping. 5.3e14 minutes are
    // 3.18e19 milliseconds, already above the 9.22e18 a signed 64-bit count holds. A year of 12000
    // is also held at the end, whereas a month of 13 is refused.
    const Case cases[] = {
        {"half an hour past the last day", last.AddMinutes(60), "12/31/9999 23:59:59"},
        {"a wait of a billion years", last.AddMinutes(5.3e14), "12/31/9999 23:59:59"},
        {"a wait past what 64 bits hold", first.AddMinutes(1e300), "12/31/9999 23:59:59"},
        {"back past the first day", first.AddMinutes(-60), "01/01/0001 00:00:00"},
        {"the highest reading", LocalDateTime::FromMilliseconds(INT64_MAX), "12/31/9999 23:59:59"},
        {"the lowest reading", LocalDateTime::FromMilliseconds(INT64_MIN), "01/01/0001 00:00:00"},
        {"a civil year past 9999", LocalDateTime::FromCivil(12000, 6, 1).value(),
         "12/31/9999 23:59:59"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DateTimeExtension::FormatDate(c.reading), c.stored);
        // The text of a held date must still parse, so it can be stored and read back.
        EXPECT_TRUE(DateTimeExtension::ParseDate(c.stored));
    }
}

}  // namespace
