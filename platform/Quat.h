// Quat: a rotation as a unit quaternion, built from and read back as Euler degrees.
#pragma once

#include "platform/Vec3.h"

struct Quat {
    float w = 1.0f;
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    static Quat Identity() { return {}; }
    // Rotation about the z axis, then x, then y (degrees), the usual order for scene editors.
    static Quat FromEuler(Vec3 degrees);
    static Quat FromAxisAngle(Vec3 axis, float degrees);

    // Euler degrees in the same order as FromEuler, each in [0, 360).
    Vec3 ToEuler() const;
    Vec3 Rotate(Vec3 v) const;
    Quat Normalized() const;
    Quat Inverse() const { return {w, -x, -y, -z}; }

    friend Quat operator*(Quat a, Quat b);
};
