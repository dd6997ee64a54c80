// DieFaceLayout: how a die's six faces lie on the die and in its painted skin, shared by the skin's
// painter (whose veins run on across the edges) and the die's mesh (whose faces map onto the skin).
#pragma once

#include <glm/vec3.hpp>

// How a box's face lies: its outward normal, and the directions in which its texture runs right
// and down (right × down is the normal). Faces 0 to 5 are those with 1 to 6 pips on a die.
struct BoxFace {
    glm::vec3 normal;
    glm::vec3 right;
    glm::vec3 down;
};
inline constexpr int BoxFaceCount = 6;
BoxFace GetBoxFace(int face);
// Where the die's face with that many pips sits in the "die-faces" layout: three cells across,
// two down, the cell's column and row.
inline int DieFaceColumn(int pips) {
    return (pips - 1) % 3;
}
inline int DieFaceRow(int pips) {
    return (pips - 1) / 3;
}
