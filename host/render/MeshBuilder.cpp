// Every box is six grids pushed out onto a rounded box: the same point of an edge is reached from
// both faces that share it, so the surface closes without seams. The die's faces map onto the
// cells of the "die-faces" sprite in the order of its pips.
#include "host/render/MeshBuilder.h"

#include <array>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

namespace {

// Outward normals of the faces with 1 to 6 pips.
constexpr std::array<glm::vec3, 6> FaceNormals{
    {{0, 1, 0}, {0, 0, 1}, {1, 0, 0}, {-1, 0, 0}, {0, 0, -1}, {0, -1, 0}}};

MeshVertex Vertex(glm::vec3 p, glm::vec3 n, float u, float v) {
    return {{p.x, p.y, p.z}, {n.x, n.y, n.z}, {u, v}};
}

// A grid of cells × cells quads per face; radius rounds the edges (0 for a sharp box).
MeshData RoundedBox(int cells, float radius, bool dieFaces) {
    MeshData mesh;
    const float inner = 0.5f - radius;
    for (int face = 0; face < static_cast<int>(FaceNormals.size()); ++face) {
        const auto [n, right, down] = GetBoxFace(face);
        auto first = static_cast<std::uint16_t>(mesh.vertices.size());
        for (int j = 0; j <= cells; ++j) {
            for (int i = 0; i <= cells; ++i) {
                float s = static_cast<float>(i) / static_cast<float>(cells);
                float t = static_cast<float>(j) / static_cast<float>(cells);
                glm::vec3 onCube = 0.5f * n + (s - 0.5f) * right + (t - 0.5f) * down;
                glm::vec3 core = glm::clamp(onCube, glm::vec3(-inner), glm::vec3(inner));
                glm::vec3 out = onCube - core;
                glm::vec3 normal =
                    radius > 0.0f && glm::length(out) > 1e-6f ? glm::normalize(out) : n;
                glm::vec3 position = radius > 0.0f ? core + normal * radius : onCube;
                float u = s;
                float v = t;
                if (dieFaces) {
                    u = (static_cast<float>(DieFaceColumn(face + 1)) + s) / 3.0f;
                    v = (static_cast<float>(DieFaceRow(face + 1)) + t) / 2.0f;
                }
                mesh.vertices.push_back(Vertex(position, normal, u, v));
            }
        }
        const int row = cells + 1;
        for (int j = 0; j < cells; ++j) {
            for (int i = 0; i < cells; ++i) {
                auto at = [&](int di, int dj) {
                    return static_cast<std::uint16_t>(first + (j + dj) * row + i + di);
                };
                // right × down is the outward normal, so right then down winds outwards.
                mesh.indices.insert(mesh.indices.end(),
                                    {at(0, 0), at(1, 0), at(1, 1), at(0, 0), at(1, 1), at(0, 1)});
            }
        }
    }
    return mesh;
}

MeshData Plane() {
    MeshData mesh;
    glm::vec3 up{0, 1, 0};
    mesh.vertices = {Vertex({-0.5f, 0, 0.5f}, up, 0, 0), Vertex({0.5f, 0, 0.5f}, up, 1, 0),
                     Vertex({0.5f, 0, -0.5f}, up, 1, 1), Vertex({-0.5f, 0, -0.5f}, up, 0, 1)};
    mesh.indices = {0, 1, 2, 0, 2, 3};
    return mesh;
}

MeshData Quad() {
    MeshData mesh;
    glm::vec3 toward{0, 0, -1};
    mesh.vertices = {Vertex({-0.5f, 0.5f, 0}, toward, 0, 0), Vertex({0.5f, 0.5f, 0}, toward, 1, 0),
                     Vertex({0.5f, -0.5f, 0}, toward, 1, 1),
                     Vertex({-0.5f, -0.5f, 0}, toward, 0, 1)};
    mesh.indices = {0, 1, 2, 0, 2, 3};
    return mesh;
}

}  // namespace

BoxFace GetBoxFace(int face) {
    glm::vec3 n = FaceNormals[static_cast<std::size_t>(face)];
    glm::vec3 right = std::abs(n.y) > 0.5f ? glm::vec3(1, 0, 0) : glm::cross(n, {0, 1, 0});
    return {n, right, glm::cross(n, right)};
}

bool IsKnownMesh(std::string_view name) {
    return name == "box" || name == "plane" || name == "stand" || name == "die" || name == "quad";
}

MeshData BuildMesh(std::string_view name) {
    if (name == "plane")
        return Plane();
    if (name == "quad")
        return Quad();
    if (name == "die")
        return RoundedBox(10, 0.14f, true);
    if (name == "stand")
        return RoundedBox(4, 0.08f, false);
    return RoundedBox(1, 0.0f, false);
}
