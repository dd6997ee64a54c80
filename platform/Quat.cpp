// Quaternion arithmetic and the Euler conversions used by the scene transforms.
#include "platform/Quat.h"

#include <cmath>
#include <numbers>

namespace {

constexpr float DegToRad = std::numbers::pi_v<float> / 180.0f;
constexpr float RadToDeg = 180.0f / std::numbers::pi_v<float>;

float WrapDegrees(float degrees) {
    float wrapped = std::fmod(degrees, 360.0f);
    if (wrapped < 0.0f) {
        wrapped += 360.0f;
    }
    // fmod of a value a hair below 360 can round back up to 360 itself.
    return wrapped >= 360.0f ? 0.0f : wrapped;
}

}  // namespace

Quat Quat::FromAxisAngle(Vec3 axis, float degrees) {
    float length = axis.Length();
    if (length == 0.0f) {
        return Identity();
    }
    float half = degrees * DegToRad * 0.5f;
    float s = std::sin(half) / length;
    return {std::cos(half), axis.x * s, axis.y * s, axis.z * s};
}

Quat Quat::FromEuler(Vec3 degrees) {
    Quat aboutY = FromAxisAngle({0, 1, 0}, degrees.y);
    Quat aboutX = FromAxisAngle({1, 0, 0}, degrees.x);
    Quat aboutZ = FromAxisAngle({0, 0, 1}, degrees.z);
    return aboutY * aboutX * aboutZ;
}

Vec3 Quat::ToEuler() const {
    // Inverse of R = Ry * Rx * Rz: the x angle comes from the matrix element m12 = -sin(x).
    float m12 = 2.0f * (y * z - w * x);
    float sinX = -m12;
    float ex, ey, ez;
    if (std::fabs(sinX) >= 0.99999f) {
        // Gimbal lock: only the sum of the y and z turns is defined, so z is taken as 0.
        ex = std::copysign(90.0f, sinX);
        ez = 0.0f;
        float m20 = 2.0f * (x * z - w * y);
        float m00 = 1.0f - 2.0f * (y * y + z * z);
        ey = std::atan2(-m20, m00) * RadToDeg;
    } else {
        ex = std::asin(sinX) * RadToDeg;
        float m02 = 2.0f * (x * z + w * y);
        float m22 = 1.0f - 2.0f * (x * x + y * y);
        float m10 = 2.0f * (x * y + w * z);
        float m11 = 1.0f - 2.0f * (x * x + z * z);
        ey = std::atan2(m02, m22) * RadToDeg;
        ez = std::atan2(m10, m11) * RadToDeg;
    }
    return {WrapDegrees(ex), WrapDegrees(ey), WrapDegrees(ez)};
}

Vec3 Quat::Rotate(Vec3 v) const {
    Vec3 u{x, y, z};
    Vec3 t = 2.0f * Vec3::Cross(u, v);
    return v + w * t + Vec3::Cross(u, t);
}

Quat Quat::Normalized() const {
    float length = std::sqrt(w * w + x * x + y * y + z * z);
    if (length == 0.0f) {
        return Identity();
    }
    return {w / length, x / length, y / length, z / length};
}

Quat operator*(Quat a, Quat b) {
    return {a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z,
            a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y,
            a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
            a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w};
}
