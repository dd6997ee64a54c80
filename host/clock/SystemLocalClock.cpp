// The zone rules are applied once, here, when the current time is read; from then on the game
// only counts on the wall-clock reading.
#include "host/clock/SystemLocalClock.h"

#include <chrono>
#include <ctime>

LocalDateTime SystemLocalClock::Now() const {
    const auto now = std::chrono::system_clock::now();
    const std::int64_t sinceEpoch =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    if (localtime_r(&seconds, &local) == nullptr) {
        return LocalDateTime::FromMilliseconds(sinceEpoch);
    }
    const int millisecond = static_cast<int>((sinceEpoch % 1000 + 1000) % 1000);
    // A leap second reads as the last second of its minute.
    const int second = local.tm_sec > 59 ? 59 : local.tm_sec;
    return LocalDateTime::FromCivil(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                                    local.tm_hour, local.tm_min, second, millisecond)
        .value_or(LocalDateTime::FromMilliseconds(sinceEpoch));
}
