// Uniform random rotations (K. Shoemake, "Uniform random rotations", Graphics Gems III, 1992),
// from the host's seeded generator so that a seeded match replays.
#include "dice/RandomOrientation.h"

#include <cmath>
#include <numbers>

#include "platform/Random.h"

Quat RandomOrientation(Random& random) {
    constexpr float TwoPi = 2.0f * std::numbers::pi_v<float>;
    const float u1 = random.RangeFloat(0.0f, 1.0f);
    const float u2 = random.RangeFloat(0.0f, 1.0f);
    const float u3 = random.RangeFloat(0.0f, 1.0f);
    const float a = std::sqrt(1.0f - u1);
    const float b = std::sqrt(u1);
    Quat q;
    q.x = a * std::sin(TwoPi * u2);
    q.y = a * std::cos(TwoPi * u2);
    q.z = b * std::sin(TwoPi * u3);
    q.w = b * std::cos(TwoPi * u3);
    return q.Normalized();
}
