// MeshBuilder: the vertices of the game's meshes, made in code and unit-sized (an object's scale
// sizes them): "box", "plane" (x-z, facing up), "stand" and "die" (rounded boxes), "quad" (x-y,
// facing -z, for images), and the solids turned about the y axis: "cylinder", "cup" (a trophy's,
// open at the top) and "ring" (a tube in the x-z plane, a fifth of a unit thick). Triangles wind
// counter-clockwise seen from outside.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

struct MeshVertex {
    float position[3];
    float normal[3];
    float uv[2];
};

struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<std::uint16_t> indices;
};

// How a box's face lies: its outward normal, and the directions in which its texture runs right
// and down (right × down is the normal). Faces 0 to 5 are those with 1 to 6 pips on a die.
struct BoxFace {
    glm::vec3 normal;
    glm::vec3 right;
    glm::vec3 down;
};
BoxFace GetBoxFace(int face);
// Where the die's face with that many pips sits in the "die-faces" layout: three cells across,
// two down, the cell's column and row.
inline int DieFaceColumn(int pips) {
    return (pips - 1) % 3;
}
inline int DieFaceRow(int pips) {
    return (pips - 1) / 3;
}

inline constexpr std::array<std::string_view, 8> MeshNames{"box",  "plane",    "stand", "die",
                                                           "quad", "cylinder", "cup",   "ring"};

bool IsKnownMesh(std::string_view name);
// The mesh of that name; a box for a name it does not know.
MeshData BuildMesh(std::string_view name);
