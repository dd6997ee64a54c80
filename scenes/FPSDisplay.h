// FPSDisplay: shows the smoothed frame time and frame rate in the top-left corner of the screen.
#pragma once

#include "platform/Behaviour.h"

class FPSDisplay : public Behaviour {
public:
    // The smoothed length of a frame in seconds.
    float deltaTime = 0.0f;

    void OnFrame() override;
    void OnOverlay(Overlay& overlay) override;
};
