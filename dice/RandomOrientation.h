// RandomOrientation: a rotation drawn uniformly over all orientations, so that a die spawned with
// it favours no face.
#pragma once

#include "platform/Quat.h"

class Random;

// Shoemake's method: three floats in [0, 1], drawn in turn, make a uniform unit quaternion.
Quat RandomOrientation(Random& random);
