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

#include "art/DieFaceLayout.h"

struct MeshVertex {
    float position[3];
    float normal[3];
    float uv[2];
};

struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<std::uint16_t> indices;
};

inline constexpr std::array<std::string_view, 8> MeshNames{"box",  "plane",    "stand", "die",
                                                           "quad", "cylinder", "cup",   "ring"};

bool IsKnownMesh(std::string_view name);
// The mesh of that name; a box for a name it does not know.
MeshData BuildMesh(std::string_view name);
