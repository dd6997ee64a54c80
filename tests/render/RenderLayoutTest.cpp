// What the renderer computes before any GL call: the die's faces carry the pips of the face that
// the game reads along each normal, and screen rectangles resolve as the layout authors them at
// any window shape.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <ostream>
#include <string>
#include <string_view>

#include "authoring/DieTemplates.h"
#include "host/render/MeshBuilder.h"
#include "host/scene/SceneRunner.h"
#include "host/view/ScreenRectResolver.h"
#include "platform/ScreenRect.h"
#include "support/MemoryStore.h"

namespace {

// The "die-faces" cell (0..5, face n in cell n - 1) that a texture coordinate falls in.
int CellOf(float u, float v) {
    // A point at u 0.5, v 0.75 scales to 1.5 in both directions, so column 1 and row 1 give cell
    // 4, which is face 5. Coordinates of exactly 1 would fall outside the grid, so callers skip
    // vertices near cell borders first.
    int column = static_cast<int>(std::floor(u * 3.0f));
    int row = static_cast<int>(std::floor(v * 2.0f));
    return row * 3 + column;
}

TEST(RenderDieMesh, EveryFaceShowsThePipsOfTheFaceAlongItsNormal) {
    MeshData die = BuildMesh("die");
    // Counts the vertices that pass the filter, so the test can't succeed by skipping all of them.
    std::size_t checked = 0;
    for (const MeshVertex& vertex : die.vertices) {
        // Vertices on the flat part of a face, away from the cells' borders.
        float u = vertex.uv[0] * 3.0f - std::floor(vertex.uv[0] * 3.0f);
        float v = vertex.uv[1] * 2.0f - std::floor(vertex.uv[1] * 2.0f);
        // Keeps only the middle half of a cell in both directions, where the face is flat and
        // rounding can't move the vertex into a neighbouring cell.
        if (u < 0.25f || u > 0.75f || v < 0.25f || v > 0.75f) {
            continue;
        }
        int cell = CellOf(vertex.uv[0], vertex.uv[1]);
        Vec3 expected = DieFaceNormals[static_cast<std::size_t>(cell)];
        Vec3 normal{vertex.normal[0], vertex.normal[1], vertex.normal[2]};
        // For unit vectors a dot product above 0.99 means they are within about 8 degrees of each
        // other.
        EXPECT_GT(Vec3::Dot(normal, expected), 0.99f) << "face " << cell + 1;
        ++checked;
    }
    // The total must exceed 24, so a die built from six bare four-corner faces would not be
    // enough.
    EXPECT_GT(checked, 6u * 4u);
}

TEST(RenderDieMesh, TrianglesWindOutwards) {
    for (std::string_view name : MeshNames) {
        MeshData mesh = BuildMesh(name);
        // Adding 2 to the index, rather than subtracting 2 from the unsigned size, keeps an empty
        // list from wrapping round. It also ignores an incomplete last triangle.
        for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
            const MeshVertex& a = mesh.vertices[mesh.indices[i]];
            const MeshVertex& b = mesh.vertices[mesh.indices[i + 1]];
            const MeshVertex& c = mesh.vertices[mesh.indices[i + 2]];
            Vec3 pa{a.position[0], a.position[1], a.position[2]};
            Vec3 pb{b.position[0], b.position[1], b.position[2]};
            Vec3 pc{c.position[0], c.position[1], c.position[2]};
            // The cross product points to the side from which a, b, c run counterclockwise:
            // corners at the origin, (1,0,0) and (0,1,0) give +z.
            Vec3 facing = Vec3::Cross(pb - pa, pc - pa);
            // The sum is left unnormalised because only the sign of the dot product matters.
            Vec3 normal{a.normal[0] + b.normal[0] + c.normal[0],
                        a.normal[1] + b.normal[1] + c.normal[1],
                        a.normal[2] + b.normal[2] + c.normal[2]};
            // Zero is accepted because a triangle with no area, such as one collapsed at a pole,
            // has no facing direction.
            ASSERT_GE(Vec3::Dot(facing, normal), 0.0f) << name << " triangle " << i / 3;
        }
    }
}

Vec3 PositionOf(const MeshVertex& vertex) {
    return {vertex.position[0], vertex.position[1], vertex.position[2]};
}

Vec3 NormalOf(const MeshVertex& vertex) {
    return {vertex.normal[0], vertex.normal[1], vertex.normal[2]};
}

struct MeshBounds {
    const char* name;
    Vec3 low;
    Vec3 high;
};

TEST(RenderMeshes, EveryMeshFillsTheBoxItsScaleSizesWithUnitNormals) {
    constexpr Vec3 cubeLow{-0.5f, -0.5f, -0.5f};
    constexpr Vec3 cubeHigh{0.5f, 0.5f, 0.5f};
    // Plane and quad have no thickness, so low and high agree on y for the first and on z for the
    // second.
    const std::array<MeshBounds, 8> table{{
        {"box", cubeLow, cubeHigh},
        {"stand", cubeLow, cubeHigh},
        {"die", cubeLow, cubeHigh},
        {"plane", {-0.5f, 0.0f, -0.5f}, {0.5f, 0.0f, 0.5f}},
        {"quad", {-0.5f, -0.5f, 0.0f}, {0.5f, 0.5f, 0.0f}},
        {"cylinder", cubeLow, cubeHigh},
        {"cup", cubeLow, cubeHigh},
        {"ring", {-0.5f, -0.1f, -0.5f}, {0.5f, 0.1f, 0.5f}},
    }};
    for (const MeshBounds& expected : table) {
        MeshData mesh = BuildMesh(expected.name);
        // This must stop the test, since front() below is undefined on an empty list.
        ASSERT_FALSE(mesh.vertices.empty()) << expected.name;
        // The indices are 16-bit.
        ASSERT_LE(mesh.vertices.size(), 65536u) << expected.name;
        // Starting from a real vertex instead of zero keeps the origin from being counted as part
        // of a mesh that doesn't reach it.
        Vec3 low = PositionOf(mesh.vertices.front());
        Vec3 high = low;
        for (const MeshVertex& vertex : mesh.vertices) {
            Vec3 p = PositionOf(vertex);
            low = {std::min(low.x, p.x), std::min(low.y, p.y), std::min(low.z, p.z)};
            high = {std::max(high.x, p.x), std::max(high.y, p.y), std::max(high.z, p.z)};
            ASSERT_NEAR(NormalOf(vertex).Length(), 1.0f, 1e-3f) << expected.name;
        }
        EXPECT_LT(Vec3::Distance(low, expected.low), 1e-3f) << expected.name;
        EXPECT_LT(Vec3::Distance(high, expected.high), 1e-3f) << expected.name;
    }
}

// Every point of a turned solid whose height lies in a band keeps to a range of distances from
// the axis: a box's corners, a closed cup or a filled ring break them.
struct ProfileBand {
    const char* name;
    // Heights are measured along y, and the two distances below them are radii around that axis.
    float low;
    float high;
    float nearest;
    float farthest;
};

TEST(RenderMeshes, TurnedSolidsKeepToTheirProfiles) {
    constexpr float slack = 1e-3f;
    const std::array<ProfileBand, 4> table{{
        {"cylinder", -0.5f, 0.5f, 0.0f, 0.5f},
        // The stem and its knop.
        {"cup", -0.3f, -0.05f, 0.0f, 0.1f},
        // The rim, open to the bowl.
        {"cup", 0.45f, 0.5f, 0.45f, 0.5f},
        {"ring", -0.1f, 0.1f, 0.3f, 0.5f},
    }};
    for (const ProfileBand& band : table) {
        std::size_t inBand = 0;
        // The loop binds to a data member of the returned mesh, which keeps the temporary alive
        // until the loop ends.
        for (const MeshVertex& vertex : BuildMesh(band.name).vertices) {
            Vec3 p = PositionOf(vertex);
            // The slack admits vertices that lie on the band's edge but were rounded slightly past
            // it.
            if (p.y < band.low - slack || p.y > band.high + slack) {
                continue;
            }
            float radius = std::hypot(p.x, p.z);
            EXPECT_GE(radius, band.nearest - slack) << band.name << " at height " << p.y;
            EXPECT_LE(radius, band.farthest + slack) << band.name << " at height " << p.y;
            ++inBand;
        }
        // A band without vertices would pass the radius checks unseen, so at least one is
        // required.
        EXPECT_GT(inBand, 0u) << band.name << " from " << band.low;
    }
}

// Winding that agrees with inward normals would pass the test above; a solid's outermost points
// in each direction must face that way.
TEST(RenderMeshes, SolidsFaceOutwardsAtTheirExtremes) {
    const std::array<Vec3, 6> directions{
        {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}}};
    // Plane and quad are left out because a flat mesh has no outside in all six directions.
    for (const char* name : {"box", "stand", "die", "cylinder", "cup", "ring"}) {
        MeshData mesh = BuildMesh(name);
        for (Vec3 direction : directions) {
            float farthest = -1.0f;
            for (const MeshVertex& vertex : mesh.vertices) {
                farthest = std::max(farthest, Vec3::Dot(PositionOf(vertex), direction));
            }
            // Vertices at a hard edge may share a position but carry different normals. One that
            // faces the direction is enough, so the best match among the outermost vertices is
            // kept.
            float facing = -1.0f;
            for (const MeshVertex& vertex : mesh.vertices) {
                if (Vec3::Dot(PositionOf(vertex), direction) > farthest - 1e-4f) {
                    facing = std::max(facing, Vec3::Dot(NormalOf(vertex), direction));
                }
            }
            // Above 0.9 allows about 25 degrees of tilt.
            EXPECT_GT(facing, 0.9f)
                << name << " towards " << direction.x << " " << direction.y << " " << direction.z;
        }
    }
}

TEST(RenderScreenRect, AnchorsOffsetsAndChildPositionsResolveToWindowPixels) {
    MemoryStore store;
    SceneRunner runner(store, 1);
    SceneObject& corner = runner.CreateObject("Corner");
    ScreenRect& rect = corner.AddComponent<ScreenRect>();
    // Layout y grows upwards while pixel y grows downwards, so this anchor is the top right corner
    // and the negative offsets move inwards.
    rect.anchor = {1.0f, 1.0f};
    rect.offset = {-120.0f, -110.0f};
    rect.size = {150.0f, 100.0f};
    SceneObject& child = runner.CreateObject("Child", &corner);
    ScreenRect& inner = child.AddComponent<ScreenRect>();
    inner.anchor = {0.0f, 0.0f};
    inner.size = {20.0f, 10.0f};
    // The local position counts in layout units from the anchor, here the parent's bottom left
    // corner.
    child.SetLocalPosition({30.0f, 40.0f, 0.0f});

    // Half the reference in both directions: half a pixel per unit.
    PixelRect placed = ResolveScreenRect(corner, 540, 960);
    // The offset puts the centre 120 * 0.5 = 60 pixels from the right edge, and half the 75 pixel
    // width brings the left edge to 442.5.
    EXPECT_FLOAT_EQ(placed.x, 540.0f - 60.0f - 37.5f);
    EXPECT_FLOAT_EQ(placed.y, 55.0f - 25.0f);
    EXPECT_FLOAT_EQ(placed.width, 75.0f);
    EXPECT_FLOAT_EQ(placed.height, 50.0f);

    PixelRect nested = ResolveScreenRect(child, 540, 960);
    EXPECT_FLOAT_EQ(nested.x, placed.x + 15.0f - 5.0f);
    // Measured up from the parent's bottom edge at 80: 40 units are 20 pixels and half the child's
    // height is 2.5, giving 57.5.
    EXPECT_FLOAT_EQ(nested.y, placed.y + placed.height - 20.0f - 2.5f);
    EXPECT_TRUE(placed.Contains(nested.Center()));

    // A landscape window draws it larger than fitting the height would (half a pixel a unit),
    // and the corner keeps its margin at that scale.
    float scale = ScreenScale(1920, 960);
    EXPECT_GT(scale, 0.5f);
    PixelRect wide = ResolveScreenRect(corner, 1920, 960);
    EXPECT_FLOAT_EQ(wide.width, 150.0f * scale);
    // Comparing centres tests the margin apart from the size.
    EXPECT_FLOAT_EQ(wide.x + wide.width / 2, 1920.0f - 120.0f * scale);
    EXPECT_FLOAT_EQ(wide.y + wide.height / 2, 110.0f * scale);
}

struct Window {
    int width;
    int height;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Window.
void PrintTo(const Window& window, std::ostream* out) {
    *out << window.width << "x" << window.height;
}

class ScreenShapes : public testing::TestWithParam<Window> {
protected:
    // Callers may set anchor and offset on the returned reference, because nothing is resolved
    // until At is called.
    ScreenRect& Add(const char* name, Vec2 size, SceneObject* parent = nullptr) {
        SceneObject& object = runner.CreateObject(name, parent);
        ScreenRect& rect = object.AddComponent<ScreenRect>();
        rect.size = size;
        return rect;
    }

    PixelRect At(const ScreenRect& rect) const {
        return ResolveScreenRect(rect.GetObject(), GetParam().width, GetParam().height);
    }

    // The store must be declared before the runner, which is constructed from it and destroyed
    // first.
    MemoryStore store;
    SceneRunner runner{store, 1};
};

bool Within(const PixelRect& inner, const PixelRect& outer) {
    constexpr float Slack = 1e-3f;
    return inner.x >= outer.x - Slack && inner.y >= outer.y - Slack &&
           inner.x + inner.width <= outer.x + outer.width + Slack &&
           inner.y + inner.height <= outer.y + outer.height + Slack;
}

TEST_P(ScreenShapes, FullScreenRectanglesCoverTheWindowAndPanelsFitInIt) {
    const float width = static_cast<float>(GetParam().width);
    const float height = static_cast<float>(GetParam().height);
    // This is the full reference size, which must cover the window even where the proportions
    // differ, as at 1280x720.
    ScreenRect& blocker = Add("Blocker", {1080.0f, 1920.0f});
    ScreenRect& caption = Add("Caption", {600.0f, 120.0f}, &blocker.GetObject());
    ScreenRect& panel = Add("Panel", {1020.0f, 1760.0f});
    ScreenRect& close = Add("Close", {90.0f, 90.0f}, &panel.GetObject());
    close.anchor = {1.0f, 1.0f};
    // Half the button is 45 units, so 15 units remain to the panel's right edge and 5 to its top.
    close.offset = {-60.0f, -50.0f};

    PixelRect covered = At(blocker);
    EXPECT_FLOAT_EQ(covered.x, 0.0f);
    EXPECT_FLOAT_EQ(covered.y, 0.0f);
    EXPECT_FLOAT_EQ(covered.width, width);
    EXPECT_FLOAT_EQ(covered.height, height);
    // What lies on a full-screen rectangle is placed as on the window itself.
    EXPECT_FLOAT_EQ(At(caption).width, 600.0f * ScreenScale(GetParam().width, GetParam().height));

    PixelRect sheet = At(panel);
    PixelRect window{0.0f, 0.0f, width, height};
    EXPECT_TRUE(Within(sheet, window));
    EXPECT_NEAR(sheet.Center().x, width / 2, 1e-3f);
    EXPECT_NEAR(sheet.Center().y, height / 2, 1e-3f);
    // A panel keeps its shape, and what is inside it shrinks with it.
    EXPECT_NEAR(sheet.width / sheet.height, 1020.0f / 1760.0f, 1e-4f);
    PixelRect button = At(close);
    EXPECT_TRUE(Within(button, sheet));
    EXPECT_NEAR(button.width / sheet.width, 90.0f / 1020.0f, 1e-4f);
    // The scale inside the panel is pixels per layout unit, so it must equal the panel's resolved
    // width over its authored 1020.
    EXPECT_NEAR(ResolveScreenScale(close.GetObject(), GetParam().width, GetParam().height),
                sheet.width / 1020.0f, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(RenderScreenRect, ScreenShapes,
                         testing::Values(Window{540, 960}, Window{1080, 1920}, Window{540, 1260},
                                         Window{1280, 720}, Window{1920, 960}, Window{720, 720}),
                         [](const testing::TestParamInfo<Window>& test) {
                             // Test names must be unique and may hold only letters, digits and
                             // underscores, hence "540x960".
                             return std::to_string(test.param.width) + "x" +
                                    std::to_string(test.param.height);
                         });

}  // namespace
