// SurfaceMaterials: the two kinds of material the scenes are built of: one colour, or one colour
// with the renderer's marble veins or wood grain painted over it.
#pragma once

#include <string>

#include "platform/Color.h"
#include "platform/Material.h"

// One colour, as glossy as asked (0.2 is a painted surface), glowing with `emission` if given.
Material PlainMaterial(std::string name, Color color, float gloss = 0.2f,
                       Color emission = {0, 0, 0, 255});
// The colour with `pattern` painted in `patternColor`, starting at `patternSeed` so that two
// materials of the same colours differ, repeating every `patternTile` world units.
Material PatternedMaterial(std::string name, Color color, float gloss, SurfacePattern pattern,
                           Color patternColor, int patternSeed, float patternTile);
