// PhysicsImpact: one blow between two solid colliders in a physics step, what a player would
// hear: where it struck, how hard, and between which objects.
#pragma once

#include "platform/Vec3.h"

class SceneObject;

struct PhysicsImpact {
    // The two objects struck together; either may be a static box (the board, a wall).
    SceneObject* first = nullptr;
    SceneObject* second = nullptr;
    // Where, in the world: the middle of the new contact points, weighted by their impulses.
    Vec3 point;
    // The normal impulse the step spent on points that touched for the first time, in N·s. A die
    // resting on its old points adds nothing, however long it lies there.
    float impulse = 0.0f;
};
