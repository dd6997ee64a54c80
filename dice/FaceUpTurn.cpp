// Turning a die face up and square, and turning by steps.
#include "dice/FaceUpTurn.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr float DegreesPerRadian = 180.0f / std::numbers::pi_v<float>;
constexpr Vec3 Up{0.0f, 1.0f, 0.0f};

Vec3 Normalized(Vec3 v) {
    const float length = v.Length();
    return length > 0.0f ? Vec3{v.x / length, v.y / length, v.z / length} : v;
}

// The shortest rotation that takes direction a onto direction b (both of unit length).
Quat FromTo(Vec3 a, Vec3 b) {
    const float cosine = std::clamp(Vec3::Dot(a, b), -1.0f, 1.0f);
    Vec3 axis = Vec3::Cross(a, b);
    if (axis.Length() < 1e-6f) {
        if (cosine > 0.0f) {
            return Quat::Identity();
        }
        // Opposite directions: half a turn about any axis across them.
        axis = Vec3::Cross(a, std::fabs(a.x) < 0.9f ? Vec3{1, 0, 0} : Vec3{0, 0, 1});
    }
    return Quat::FromAxisAngle(Normalized(axis), std::acos(cosine) * DegreesPerRadian);
}

}  // namespace

Quat FaceUpSquare(Quat rotation, Vec3 localDown) {
    localDown = Normalized(localDown);
    const Vec3 down = Normalized(rotation.Rotate(localDown));
    const Quat upright = (FromTo(down, {0.0f, -1.0f, 0.0f}) * rotation).Normalized();
    // Any side axis of the die now lies level; turn it about the vertical onto the nearest of
    // the world's four level axes.
    const Vec3 localSide = std::fabs(localDown.x) < 0.5f ? Vec3{1, 0, 0} : Vec3{0, 0, 1};
    const Vec3 side = upright.Rotate(localSide);
    const float yaw = std::atan2(side.x, side.z) * DegreesPerRadian;
    const float square = std::round(yaw / 90.0f) * 90.0f;
    return (Quat::FromAxisAngle(Up, square - yaw) * upright).Normalized();
}

Quat LyingFlat(Quat rotation) {
    constexpr Vec3 faces[] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    Vec3 lowest = faces[0];
    for (Vec3 face : faces) {
        if (rotation.Rotate(face).y < rotation.Rotate(lowest).y) {
            lowest = face;
        }
    }
    return FaceUpSquare(rotation, lowest);
}

Quat TurnTowards(Quat from, Quat to, float maxDegrees) {
    // q and -q are the same rotation: go the short way.
    float dot = from.w * to.w + from.x * to.x + from.y * to.y + from.z * to.z;
    if (dot < 0.0f) {
        to = {-to.w, -to.x, -to.y, -to.z};
        dot = -dot;
    }
    const float degrees = 2.0f * std::acos(std::min(dot, 1.0f)) * DegreesPerRadian;
    if (degrees <= maxDegrees || degrees < 1e-4f) {
        return to;
    }
    // Spherical interpolation by the share of the angle allowed.
    const float t = maxDegrees / degrees;
    const float half = std::acos(std::min(dot, 1.0f));
    const float a = std::sin((1.0f - t) * half) / std::sin(half);
    const float b = std::sin(t * half) / std::sin(half);
    return Quat{a * from.w + b * to.w, a * from.x + b * to.x, a * from.y + b * to.y,
                a * from.z + b * to.z}
        .Normalized();
}
