// Every box is six grids pushed out onto a rounded box: the same point of an edge is reached from
// both faces that share it, so the surface closes without seams. The die's faces map onto the
// cells of the "die-faces" sprite in the order of its pips.
#include "host/render/MeshBuilder.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace {

MeshVertex Vertex(glm::vec3 p, glm::vec3 n, float u, float v) {
    return {{p.x, p.y, p.z}, {n.x, n.y, n.z}, {u, v}};
}

// A grid of cells × cells quads per face; radius rounds the edges (0 for a sharp box).
MeshData RoundedBox(int cells, float radius, bool dieFaces) {
    MeshData mesh;
    const float inner = 0.5f - radius;
    for (int face = 0; face < BoxFaceCount; ++face) {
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

// A profile in the plane of (radius, height), turned about the y axis. The solid lies to the left
// of the way the profile runs, so its outward normal is on the right.
using Profile = std::vector<glm::vec2>;

glm::vec2 OutwardOf(glm::vec2 from, glm::vec2 to) {
    glm::vec2 along = to - from;
    return glm::normalize(glm::vec2(along.y, -along.x));
}

// The normal of the profile's point where edge meets the next: shared by the two edges where the
// profile bends gently, so that curves shade smoothly, and each edge's own at a crease.
glm::vec2 NormalAt(const Profile& profile, std::size_t edge, std::size_t next) {
    constexpr float creaseCosine = 0.8f;
    glm::vec2 own = OutwardOf(profile[edge], profile[edge + 1]);
    glm::vec2 other = OutwardOf(profile[next], profile[next + 1]);
    return glm::dot(own, other) > creaseCosine ? glm::normalize(own + other) : own;
}

// Each edge of the profile becomes a band of slices quads with rings of its own at both ends, so
// that a crease keeps two normals; at an end on the axis the quads are triangles. A profile that
// ends where it starts is a closed loop.
MeshData Revolve(const Profile& profile, int slices) {
    constexpr float onAxis = 1e-5f;
    MeshData mesh;
    const std::size_t edges = profile.size() - 1;
    const bool closed = glm::length(profile.front() - profile.back()) < onAxis;
    float length = 0.0f;
    for (std::size_t e = 0; e < edges; ++e) {
        length += glm::length(profile[e + 1] - profile[e]);
    }
    float along = 0.0f;
    for (std::size_t e = 0; e < edges; ++e) {
        const std::size_t before = e > 0 ? e - 1 : (closed ? edges - 1 : e);
        const std::size_t after = e + 1 < edges ? e + 1 : (closed ? 0 : e);
        const std::array<glm::vec2, 2> ends{profile[e], profile[e + 1]};
        const std::array<glm::vec2, 2> normals{NormalAt(profile, e, before),
                                               NormalAt(profile, e, after)};
        const float edgeLength = glm::length(ends[1] - ends[0]);
        const std::array<float, 2> v{along / length, (along + edgeLength) / length};
        along += edgeLength;
        const auto first = static_cast<std::uint16_t>(mesh.vertices.size());
        for (std::size_t end = 0; end < 2; ++end) {
            const float radius = std::abs(ends[end].x) < onAxis ? 0.0f : ends[end].x;
            for (int i = 0; i <= slices; ++i) {
                float turn = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) /
                             static_cast<float>(slices);
                glm::vec3 radial{std::cos(turn), 0.0f, std::sin(turn)};
                glm::vec3 position = radius * radial + glm::vec3(0, ends[end].y, 0);
                glm::vec3 normal = normals[end].x * radial + glm::vec3(0, normals[end].y, 0);
                mesh.vertices.push_back(Vertex(
                    position, normal, static_cast<float>(i) / static_cast<float>(slices), v[end]));
            }
        }
        const int row = slices + 1;
        for (int i = 0; i < slices; ++i) {
            auto at = [&](int di, int ring) {
                return static_cast<std::uint16_t>(first + ring * row + i + di);
            };
            // The turn runs from +x towards +z, so this order winds outwards.
            if (std::abs(ends[0].x) >= onAxis) {
                mesh.indices.insert(mesh.indices.end(), {at(0, 0), at(1, 1), at(1, 0)});
            }
            if (std::abs(ends[1].x) >= onAxis) {
                mesh.indices.insert(mesh.indices.end(), {at(0, 0), at(0, 1), at(1, 1)});
            }
        }
    }
    return mesh;
}

// Points of an ellipse's arc about a centre, from one angle to another, in radians from +radius.
// An arc that starts where the profile ends carries on from that point.
void AddArc(Profile& profile, glm::vec2 centre, glm::vec2 radii, float from, float to, int steps) {
    for (int i = 0; i <= steps; ++i) {
        float angle = from + (to - from) * static_cast<float>(i) / static_cast<float>(steps);
        glm::vec2 point = centre + radii * glm::vec2(std::cos(angle), std::sin(angle));
        if (profile.empty() || glm::length(point - profile.back()) > 1e-6f) {
            profile.push_back(point);
        }
    }
}

MeshData Cylinder() {
    return Revolve({{0.0f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {0.0f, 0.5f}}, 32);
}

// A trophy cup: a stepped foot, a stem with a knop, and a deep bowl with a thin rolled rim, open
// at the top; its widest point is the rim.
MeshData Cup() {
    constexpr float pi = std::numbers::pi_v<float>;
    Profile profile{{0.0f, -0.5f},   {0.32f, -0.5f},  {0.32f, -0.46f}, {0.26f, -0.43f},
                    {0.14f, -0.39f}, {0.07f, -0.34f}, {0.05f, -0.22f}};
    // The knop, a bead halfway up the stem.
    AddArc(profile, {0.05f, -0.16f}, {0.045f, 0.05f}, -pi / 2, pi / 2, 6);
    profile.push_back({0.05f, -0.04f});
    // The bowl's outside swells from the stem to the rim; its inside follows it down, a wall's
    // thickness in, to a floor above the stem.
    AddArc(profile, {0.0f, 0.49f}, {0.5f, 0.49f}, -pi / 2 + 0.1f, 0.0f, 12);
    AddArc(profile, {0.49f, 0.49f}, {0.01f, 0.01f}, 0.0f, pi, 4);
    AddArc(profile, {0.0f, 0.49f}, {0.48f, 0.43f}, 0.0f, -pi / 2, 12);
    return Revolve(profile, 48);
}

// A ring, a tube turned about the y axis: one unit across, a fifth of a unit thick.
MeshData Ring() {
    constexpr float pi = std::numbers::pi_v<float>;
    Profile profile;
    AddArc(profile, {0.4f, 0.0f}, {0.1f, 0.1f}, 0.0f, 2 * pi, 16);
    profile.back() = profile.front();
    return Revolve(profile, 32);
}

}  // namespace

bool IsKnownMesh(std::string_view name) {
    return std::find(MeshNames.begin(), MeshNames.end(), name) != MeshNames.end();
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
    if (name == "cylinder")
        return Cylinder();
    if (name == "cup")
        return Cup();
    if (name == "ring")
        return Ring();
    return RoundedBox(1, 0.0f, false);
}
