// Physics: the queries that game code asks of the physics world.
#pragma once

#include <span>

#include "platform/PhysicsImpact.h"
#include "platform/Quat.h"
#include "platform/Vec3.h"

class SceneObject;

class Physics {
public:
    virtual ~Physics() = default;

    // Fills results with objects whose (non-trigger) colliders overlap the box and whose layer is
    // in the mask (bit n for layer n); returns how many were written, at most results.size().
    virtual int OverlapBox(Vec3 center, Vec3 halfExtents, Quat orientation, int layerMask,
                           std::span<SceneObject*> results) = 0;

    // The impacts of the physics steps of this frame, in the order they happened; valid until the
    // next frame's steps begin. Every object named is alive until then.
    virtual std::span<const PhysicsImpact> GetImpacts() const = 0;
};
