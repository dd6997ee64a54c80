// The zone rules are applied once, here, when the current time is read; from then on the game
// only counts on the wall-clock reading.
#include "host/clock/SystemLocalClock.h"

#include <ctime>

LocalDateTime SystemLocalClock::Now() const {
    // Read as seconds and nanoseconds rather than through std::chrono::system_clock, whose count
    // of nanoseconds in 64 bits runs out in 2262 and reads as 1677 past it.
    timespec reading{};
    clock_gettime(CLOCK_REALTIME, &reading);
    const std::time_t seconds = reading.tv_sec;
    const int millisecond = static_cast<int>(reading.tv_nsec / 1000000);
    const std::int64_t sinceEpoch = static_cast<std::int64_t>(seconds) * 1000 + millisecond;
    std::tm local{};
    if (localtime_r(&seconds, &local) == nullptr) {
        return LocalDateTime::FromMilliseconds(sinceEpoch);
    }
    // A leap second reads as the last second of its minute.
    const int second = local.tm_sec > 59 ? 59 : local.tm_sec;
    return LocalDateTime::FromCivil(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                                    local.tm_hour, local.tm_min, second, millisecond)
        .value_or(LocalDateTime::FromMilliseconds(sinceEpoch));
}
