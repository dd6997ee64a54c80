// LocalClock: the device's wall-clock date and time, as the user has set it.
#pragma once

#include "platform/LocalDateTime.h"

class LocalClock {
public:
    virtual ~LocalClock() = default;

    // Now, in local time; it may jump either way when the user or the network sets the clock.
    virtual LocalDateTime Now() const = 0;
};
