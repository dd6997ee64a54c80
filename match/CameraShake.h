// CameraShake: jolts the camera sideways for a moment, then puts it back.
#pragma once

#include "platform/Behaviour.h"
#include "platform/Sequence.h"

class CameraShake : public Behaviour {
public:
    // Moves this object's local x by up to ±magnitude each frame for duration seconds of game
    // time, with local y 0, then restores the starting local position. The caller starts it.
    Sequence Shake(float duration, float magnitude);
};
