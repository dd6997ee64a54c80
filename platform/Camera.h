// Camera: the perspective view through which the scene is drawn and taps are aimed.
#pragma once

#include "platform/Color.h"
#include "platform/Component.h"

class Camera : public Component {
public:
    // Vertical field of view in degrees.
    float fieldOfView = 60.0f;
    // The vertical field in a window wider than it is tall, where the screen's controls stand at
    // the sides and the view may take the whole height; 0 keeps fieldOfView.
    float wideFieldOfView = 0.0f;
    float nearPlane = 0.1f;
    float farPlane = 100.0f;
    Color background{20, 24, 30, 255};
};
