// WinScreenImg: makes its object's image swell gently and shrink back, once a second.
#pragma once

#include "platform/Behaviour.h"

class WinScreenImg : public Behaviour {
public:
    // Scale 0.3 at each whole second of game time, 0.315 at each half.
    void OnFrame() override;
};
