// What the renderer computes before any GL call: the die's faces carry the pips of the face that
// the game reads along each normal, and screen rectangles resolve as the layout authors them.
#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>

#include "authoring/DieTemplates.h"
#include "host/render/MeshBuilder.h"
#include "host/render/ScreenRectResolver.h"
#include "host/scene/SceneRunner.h"
#include "platform/ScreenRect.h"
#include "support/MemoryStore.h"

namespace {

// The "die-faces" cell (0..5, face n in cell n - 1) that a texture coordinate falls in.
int CellOf(float u, float v) {
    int column = static_cast<int>(std::floor(u * 3.0f));
    int row = static_cast<int>(std::floor(v * 2.0f));
    return row * 3 + column;
}

TEST(RenderDieMesh, EveryFaceShowsThePipsOfTheFaceAlongItsNormal) {
    MeshData die = BuildMesh("die");
    std::size_t checked = 0;
    for (const MeshVertex& vertex : die.vertices) {
        // Vertices on the flat part of a face, away from the cells' borders.
        float u = vertex.uv[0] * 3.0f - std::floor(vertex.uv[0] * 3.0f);
        float v = vertex.uv[1] * 2.0f - std::floor(vertex.uv[1] * 2.0f);
        if (u < 0.25f || u > 0.75f || v < 0.25f || v > 0.75f) {
            continue;
        }
        int cell = CellOf(vertex.uv[0], vertex.uv[1]);
        Vec3 expected = DieFaceNormals[static_cast<std::size_t>(cell)];
        Vec3 normal{vertex.normal[0], vertex.normal[1], vertex.normal[2]};
        EXPECT_GT(Vec3::Dot(normal, expected), 0.99f) << "face " << cell + 1;
        ++checked;
    }
    EXPECT_GT(checked, 6u * 4u);
}

TEST(RenderDieMesh, TrianglesWindOutwards) {
    for (const char* name : {"box", "die", "stand", "plane"}) {
        MeshData mesh = BuildMesh(name);
        for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
            const MeshVertex& a = mesh.vertices[mesh.indices[i]];
            const MeshVertex& b = mesh.vertices[mesh.indices[i + 1]];
            const MeshVertex& c = mesh.vertices[mesh.indices[i + 2]];
            Vec3 pa{a.position[0], a.position[1], a.position[2]};
            Vec3 pb{b.position[0], b.position[1], b.position[2]};
            Vec3 pc{c.position[0], c.position[1], c.position[2]};
            Vec3 facing = Vec3::Cross(pb - pa, pc - pa);
            Vec3 normal{a.normal[0] + b.normal[0] + c.normal[0],
                        a.normal[1] + b.normal[1] + c.normal[1],
                        a.normal[2] + b.normal[2] + c.normal[2]};
            ASSERT_GE(Vec3::Dot(facing, normal), 0.0f) << name << " triangle " << i / 3;
        }
    }
}

TEST(RenderScreenRect, AnchorsOffsetsAndChildPositionsResolveToWindowPixels) {
    MemoryStore store;
    SceneRunner runner(store, 1);
    SceneObject& corner = runner.CreateObject("Corner");
    ScreenRect& rect = corner.AddComponent<ScreenRect>();
    rect.anchor = {1.0f, 1.0f};
    rect.offset = {-120.0f, -110.0f};
    rect.size = {150.0f, 100.0f};
    SceneObject& child = runner.CreateObject("Child", &corner);
    ScreenRect& inner = child.AddComponent<ScreenRect>();
    inner.anchor = {0.0f, 0.0f};
    inner.size = {20.0f, 10.0f};
    child.SetLocalPosition({30.0f, 40.0f, 0.0f});

    // Half the reference in both directions: half a pixel per unit.
    PixelRect placed = ResolveScreenRect(corner, 540, 960);
    EXPECT_FLOAT_EQ(placed.x, 540.0f - 60.0f - 37.5f);
    EXPECT_FLOAT_EQ(placed.y, 55.0f - 25.0f);
    EXPECT_FLOAT_EQ(placed.width, 75.0f);
    EXPECT_FLOAT_EQ(placed.height, 50.0f);

    PixelRect nested = ResolveScreenRect(child, 540, 960);
    EXPECT_FLOAT_EQ(nested.x, placed.x + 15.0f - 5.0f);
    EXPECT_FLOAT_EQ(nested.y, placed.y + placed.height - 20.0f - 2.5f);
    EXPECT_TRUE(placed.Contains(nested.Center()));

    // A wider window keeps the uniform scale of its height and the corner keeps its margin.
    PixelRect wide = ResolveScreenRect(corner, 1920, 960);
    EXPECT_FLOAT_EQ(wide.width, 75.0f);
    EXPECT_FLOAT_EQ(wide.x, 1920.0f - 60.0f - 37.5f);
}

}  // namespace
