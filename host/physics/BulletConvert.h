// BulletConvert: conversions between the platform's vectors and rotations and Bullet's, and the
// poses that the world compares and places.
#pragma once

#include <LinearMath/btTransform.h>

#include "platform/Quat.h"
#include "platform/Vec3.h"

inline btVector3 ToBullet(Vec3 v) {
    return {v.x, v.y, v.z};
}

inline btQuaternion ToBullet(Quat q) {
    return {q.x, q.y, q.z, q.w};
}

inline Vec3 FromBullet(const btVector3& v) {
    return {static_cast<float>(v.x()), static_cast<float>(v.y()), static_cast<float>(v.z())};
}

inline Quat FromBullet(const btQuaternion& q) {
    return {static_cast<float>(q.w()), static_cast<float>(q.x()), static_cast<float>(q.y()),
            static_cast<float>(q.z())};
}

// The pose of a box whose centre sits at offset (in the object's frame, already scaled).
inline btTransform BoxPose(Vec3 position, Quat rotation, Vec3 offset) {
    return btTransform(ToBullet(rotation), ToBullet(position + rotation.Rotate(offset)));
}

// Exact comparison: the world tells its own writes from game code's by the very same floats.
inline bool SamePose(Vec3 position, Quat rotation, Vec3 otherPosition, Quat otherRotation) {
    return position == otherPosition && rotation.w == otherRotation.w &&
           rotation.x == otherRotation.x && rotation.y == otherRotation.y &&
           rotation.z == otherRotation.z;
}
