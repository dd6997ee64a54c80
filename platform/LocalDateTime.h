// LocalDateTime: a date and time on the device's wall clock, with no time zone, to the
// millisecond; and TimeSpan, the signed difference of two of them.
//
// The calendar arithmetic is done here rather than by the C library so that no zone or
// daylight-saving rule can shift a stored date: a local date stays the same wall-clock reading.
#pragma once

#include <compare>
#include <cstdint>
#include <optional>

class TimeSpan {
public:
    constexpr TimeSpan() = default;
    static constexpr TimeSpan FromMilliseconds(std::int64_t milliseconds) {
        return TimeSpan(milliseconds);
    }

    constexpr std::int64_t GetTotalMilliseconds() const { return _milliseconds; }
    // The whole length in minutes, fractions included.
    constexpr double GetTotalMinutes() const {
        return static_cast<double>(_milliseconds) / 60000.0;
    }

    // The parts of the span; each is truncated toward zero, so a negative span has parts that are
    // negative or 0.
    constexpr std::int64_t GetDays() const { return _milliseconds / MillisecondsPerDay; }
    // Whole hours less whole days: -23 to 23.
    constexpr int GetHours() const { return static_cast<int>(_milliseconds / 3600000 % 24); }
    constexpr int GetMinutes() const { return static_cast<int>(_milliseconds / 60000 % 60); }
    constexpr int GetSeconds() const { return static_cast<int>(_milliseconds / 1000 % 60); }
    constexpr int GetMilliseconds() const { return static_cast<int>(_milliseconds % 1000); }

    friend constexpr auto operator<=>(TimeSpan, TimeSpan) = default;

    static constexpr std::int64_t MillisecondsPerDay = 86400000;

private:
    constexpr explicit TimeSpan(std::int64_t milliseconds) : _milliseconds(milliseconds) {}

    std::int64_t _milliseconds = 0;
};

class LocalDateTime {
public:
    // Midnight at the start of 1 January 1970.
    constexpr LocalDateTime() = default;

    // The date of that calendar reading; empty unless every field is in range and the day exists
    // in that month (29 February only in leap years of the Gregorian calendar).
    static std::optional<LocalDateTime> FromCivil(int year, int month, int day, int hour = 0,
                                                  int minute = 0, int second = 0,
                                                  int millisecond = 0);
    // The readings a date can take: years 1 to 9999, as many as the stored form MM/dd/yyyy holds.
    // Every reading and every sum is kept between them, so that no clock or wait can make a date
    // that the game could not read back.
    static constexpr std::int64_t EarliestMilliseconds = -62135596800000;  // 01/01/0001 00:00:00
    static constexpr std::int64_t LatestMilliseconds = 253402300799999;  // 12/31/9999 23:59:59.999

    // Milliseconds since 1 January 1970 00:00:00 of the same wall clock.
    static constexpr LocalDateTime FromMilliseconds(std::int64_t milliseconds) {
        return LocalDateTime(milliseconds);
    }

    constexpr std::int64_t GetMillisecondsSinceEpoch() const { return _milliseconds; }
    int GetYear() const;
    // 1 to 12.
    int GetMonth() const;
    // 1 to 31.
    int GetDay() const;
    int GetHour() const;
    int GetMinute() const;
    int GetSecond() const;
    int GetMillisecond() const;

    // The reading that many minutes later (earlier when negative), to the nearest millisecond.
    LocalDateTime AddMinutes(double minutes) const;

    friend constexpr TimeSpan operator-(LocalDateTime later, LocalDateTime earlier) {
        return TimeSpan::FromMilliseconds(later._milliseconds - earlier._milliseconds);
    }
    friend constexpr auto operator<=>(LocalDateTime, LocalDateTime) = default;

private:
    constexpr explicit LocalDateTime(std::int64_t milliseconds)
        : _milliseconds(milliseconds < EarliestMilliseconds ? EarliestMilliseconds
                        : milliseconds > LatestMilliseconds ? LatestMilliseconds
                                                            : milliseconds) {}

    struct Civil {
        int year;
        int month;
        int day;
    };
    Civil GetCivil() const;
    // Milliseconds into the day, 0 to one day less 1 ms.
    std::int64_t GetTimeOfDay() const;

    std::int64_t _milliseconds = 0;
};
