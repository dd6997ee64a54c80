// SeededRandom: the host's one random generator; the same seed replays the same numbers
// on every platform.
#pragma once

#include <cstdint>

#include "platform/Random.h"

class SeededRandom final : public Random {
public:
    explicit SeededRandom(std::uint64_t seed);

    int RangeInt(int min, int maxExclusive) override;
    float RangeFloat(float min, float max) override;

private:
    std::uint64_t NextBits();

    std::uint64_t _state[4];
};
