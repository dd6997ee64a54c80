// Light: a point light; shown while its object is active.
#pragma once

#include "platform/Color.h"
#include "platform/Component.h"

class Light : public Component {
public:
    Color color{255, 236, 200, 255};
    float intensity = 1.0f;
    float range = 2.0f;
};
