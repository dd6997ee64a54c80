// Material: how a surface looks: a base colour, an optional texture and an emission.
#pragma once

#include <string>

#include "platform/Color.h"
#include "platform/Sprite.h"

struct Material {
    std::string name;
    Color color;
    // An image that multiplies the colour; empty for none.
    Sprite texture;
    Color emission{0, 0, 0, 255};
    float gloss = 0.2f;

    friend bool operator==(const Material&, const Material&) = default;
};
