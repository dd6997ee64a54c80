// MeshBuilder: the vertices of the game's meshes, made in code and unit-sized (an object's scale
// sizes them): "box", "plane" (x-z, facing up), "stand" and "die" (rounded boxes), "quad" (x-y,
// facing -z, for images). Triangles wind counter-clockwise seen from outside.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

struct MeshVertex {
    float position[3];
    float normal[3];
    float uv[2];
};

struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<std::uint16_t> indices;
};

bool IsKnownMesh(std::string_view name);
// The mesh of that name; a box for a name it does not know.
MeshData BuildMesh(std::string_view name);
