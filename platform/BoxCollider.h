// BoxCollider: a box in its object's frame that collides, takes taps, or (as a trigger) senses.
#pragma once

#include "platform/Component.h"
#include "platform/Vec3.h"

class BoxCollider : public Component {
public:
    BoxCollider() = default;
    BoxCollider(Vec3 boxSize, Vec3 boxCenter = {}, bool trigger = false)
        : center(boxCenter), size(boxSize), isTrigger(trigger) {}

    // Centre and full size in the object's local frame (scaled with the object).
    Vec3 center;
    Vec3 size{1.0f, 1.0f, 1.0f};
    // A trigger moves nothing: it reports the colliders inside it to its object's behaviours
    // (OnContactStay each physics step, OnContactExit when one leaves).
    bool isTrigger = false;
    // A collider that the player's taps reach (the nearest along the ray wins).
    bool tappable = true;
};
