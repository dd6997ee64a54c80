// SpritePainter: the game's sprites painted in code, one image per sprite name, until the art
// pass replaces them. Wall icons are "icon-<key>-blue|white|grey"; the die's pips are "die-faces"
// (a 3 × 2 grid, face n in cell n - 1, the red channel marking the pips); the particles' "spark"
// and "spot-glow" are soft white discs for tinting; a name it does not know gets a grey tile.
#pragma once

#include <string_view>

#include "art/RgbaImage.h"

class TextInk;

class SpritePainter {
public:
    explicit SpritePainter(TextInk& ink) : _ink(ink) {}

    RgbaImage Paint(std::string_view name) const;
    // Whether the sprite is made to repeat across what it covers (the felt of large boards).
    static bool Repeats(std::string_view name) { return name == "felt"; }

private:
    RgbaImage Icon(std::string_view key, std::string_view state) const;
    RgbaImage SheetIcon(std::string_view line) const;
    RgbaImage ButtonBackground(std::string_view name) const;
    RgbaImage SwitchIcon(std::string_view name) const;
    RgbaImage Unknown() const;

    TextInk& _ink;
};
