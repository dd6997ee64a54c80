// FaceUpTurn: the turn a kept die makes on its way to a stand, so that it sits there with the face
// it was read as on top and its sides square to the table, readable at a glance.
#pragma once

#include "platform/Quat.h"
#include "platform/Vec3.h"

// The rotation nearest to `rotation` that points the die's local direction `localDown` straight
// down and turns its sides square to the world's x and z axes.
Quat FaceUpSquare(Quat rotation, Vec3 localDown);

// The rotation nearest to `rotation` in which a die lies flat: the face that points most nearly
// down points straight down, its sides square to the world's x and z axes.
Quat LyingFlat(Quat rotation);

// From `from` towards `to` by at most `maxDegrees`; `to` itself once within reach.
Quat TurnTowards(Quat from, Quat to, float maxDegrees);
