/*
 * Builds materials as plain values: the patterned builder starts from the plain one and then sets
 * the four pattern fields, so a change to the plain builder reaches both.
 */
#include "authoring/SurfaceMaterials.h"

#include <utility>

Material PlainMaterial(std::string name, Color color, float gloss, Color emission) {
    Material material;
    material.name = std::move(name);
    material.color = color;
    material.gloss = gloss;
    material.emission = emission;
    return material;
}

Material PatternedMaterial(std::string name, Color color, float gloss, SurfacePattern pattern,
                           Color patternColor, int patternSeed, float patternTile) {
    // No emission is passed, so the header's default, opaque black, applies.
    Material material = PlainMaterial(std::move(name), color, gloss);
    material.pattern = pattern;
    material.patternColor = patternColor;
    material.patternSeed = patternSeed;
    material.patternTile = patternTile;
    return material;
}
