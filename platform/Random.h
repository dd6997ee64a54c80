// Random: the host's one seedable random number generator.
#pragma once

class Random {
public:
    virtual ~Random() = default;

    // An integer in [min, maxExclusive); min itself when the range is empty.
    virtual int RangeInt(int min, int maxExclusive) = 0;
    // A float in [min, max], both bounds included.
    virtual float RangeFloat(float min, float max) = 0;
};
