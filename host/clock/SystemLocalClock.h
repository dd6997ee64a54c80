// SystemLocalClock: the device's local wall-clock time, as the operating system gives it.
#pragma once

#include "platform/LocalClock.h"

class SystemLocalClock final : public LocalClock {
public:
    LocalDateTime Now() const override;
};
