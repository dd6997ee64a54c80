// Material: how a surface looks: a base colour, an optional texture and an emission.
#pragma once

#include <string>

#include "platform/Color.h"
#include "platform/Sprite.h"

// A pattern that the renderer paints into the surface, in the material's colours.
enum class SurfacePattern {
    None,
    // Veins of patternColor wandering through the colour; for glossy stone.
    Marble,
    // Growth rings and fibres of patternColor in the colour; for matte, stained wood.
    Wood,
};

struct Material {
    std::string name;
    Color color;
    // An image that multiplies the colour; empty for none.
    Sprite texture;
    Color emission{0, 0, 0, 255};
    float gloss = 0.2f;
    SurfacePattern pattern = SurfacePattern::None;
    Color patternColor{0, 0, 0, 255};
    // The pips of a die drawn in this material; alpha 0 lets the renderer pick dark or light ink.
    Color pipColor{0, 0, 0, 0};
    // Where the pattern starts, so that two materials of the same colours differ in grain.
    int patternSeed = 0;
    // World units over which a pattern repeats on a surface (a die's pattern fits the die).
    float patternTile = 3.0f;

    friend bool operator==(const Material&, const Material&) = default;
};
