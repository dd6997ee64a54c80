// xoshiro256** seeded through splitmix64. Written out here rather than taken from <random>
// because the standard distributions differ between library vendors, and a seeded match must
// replay exactly everywhere.
#include "host/scene/SeededRandom.h"

namespace {

std::uint64_t SplitMix(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

std::uint64_t RotateLeft(std::uint64_t x, int k) {
    return (x << k) | (x >> (64 - k));
}

}  // namespace

SeededRandom::SeededRandom(std::uint64_t seed) {
    for (std::uint64_t& word : _state) {
        word = SplitMix(seed);
    }
}

std::uint64_t SeededRandom::NextBits() {
    std::uint64_t result = RotateLeft(_state[1] * 5, 7) * 9;
    std::uint64_t t = _state[1] << 17;
    _state[2] ^= _state[0];
    _state[3] ^= _state[1];
    _state[1] ^= _state[2];
    _state[0] ^= _state[3];
    _state[2] ^= t;
    _state[3] = RotateLeft(_state[3], 45);
    return result;
}

int SeededRandom::RangeInt(int min, int maxExclusive) {
    if (maxExclusive <= min) {
        return min;
    }
    auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - min);
    // Rejection keeps every value equally likely.
    std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    std::uint64_t bits;
    do {
        bits = NextBits();
    } while (bits >= limit);
    return static_cast<int>(min + static_cast<std::int64_t>(bits % span));
}

float SeededRandom::RangeFloat(float min, float max) {
    // 24 bits over 2^24 - 1 steps reach both ends exactly.
    constexpr std::uint64_t Steps = (1ULL << 24) - 1;
    double unit = static_cast<double>(NextBits() >> 40) / static_cast<double>(Steps);
    return static_cast<float>(min + (static_cast<double>(max) - min) * unit);
}
