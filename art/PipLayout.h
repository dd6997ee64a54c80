// PipLayout: where the pips of a die face sit, shared by the dice's own skins and the sprites that
// picture dice (the wall's icons, the sheet's), so that every die of the game reads alike.
#pragma once

#include <array>
#include <vector>

// Pip centres of a face of that count in a unit square, rows from the top; none outside 1..6.
inline std::vector<std::array<float, 2>> PipPlaces(int count) {
    constexpr float lo = 0.25f;
    constexpr float mid = 0.5f;
    constexpr float hi = 0.75f;
    switch (count) {
        case 1:
            return {{mid, mid}};
        case 2:
            return {{lo, lo}, {hi, hi}};
        case 3:
            return {{lo, lo}, {mid, mid}, {hi, hi}};
        case 4:
            return {{lo, lo}, {hi, lo}, {lo, hi}, {hi, hi}};
        case 5:
            return {{lo, lo}, {hi, lo}, {mid, mid}, {lo, hi}, {hi, hi}};
        case 6:
            return {{lo, lo}, {hi, lo}, {lo, mid}, {hi, mid}, {lo, hi}, {hi, hi}};
        default:
            return {};
    }
}
