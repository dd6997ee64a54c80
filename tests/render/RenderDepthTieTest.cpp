// Where two meshes lie at exactly the same depth, the one earlier in scene order shows, whatever
// order the renderer draws them in to spare the pixels hidden behind nearer ones.
#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "RenderFixture.h"
#include "authoring/GameTable.h"
#include "authoring/SurfaceMaterials.h"
#include "authoring/WorldLayout.h"
#include "platform/MeshRenderer.h"

namespace {

class RenderDepthTie : public RenderFixture {
protected:
    // Over the middle of the board, above the dice.
    static constexpr Vec3 Above{0.0f, BoardTop + 1.0f, -1.5f};

    // A plane of that colour lying flat over the board, that much higher.
    SceneObject& AddPlane(const char* name, Color color, float lift) {
        MeshRenderer& plane = AddMesh(runner, name, "plane", PlainMaterial(name, color, 0.0f),
                                      Above + Vec3{0.0f, lift, 0.0f}, {1.0f, 1.0f, 1.0f});
        plane.castsShadow = false;
        return plane.GetObject();
    }

    // The colour drawn where the planes' middle is seen.
    std::array<std::uint8_t, 3> Middle() {
        const RgbaImage image = DrawFrame();
        const CameraRay view = CameraRay::Of(MainCamera(), {Width, Height});
        const std::optional<Vec2> pixel = view.Project(Above);
        EXPECT_TRUE(pixel.has_value());
        if (!pixel.has_value()) {
            return {};
        }
        // The image's rows run from the top, as the projected pixel does.
        const std::size_t at =
            (static_cast<std::size_t>(pixel->y) * Width + static_cast<std::size_t>(pixel->x)) * 4;
        return {image.pixels[at], image.pixels[at + 1], image.pixels[at + 2]};
    }

    Camera& MainCamera() { return *runner.FindObject("MainCamera")->GetComponent<Camera>(); }
};

TEST_F(RenderDepthTie, TheEarlierOfTwoMeshesAtOneDepthShows) {
    constexpr Color Red{230, 20, 20, 255};
    constexpr Color Blue{20, 20, 230, 255};
    const struct {
        const char* name;
        Color first;
        Color second;
        float secondLift;
        bool redShows;
    } cases[] = {
        {"red first, blue at the same depth", Red, Blue, 0.0f, true},
        {"blue first, red at the same depth", Blue, Red, 0.0f, false},
        {"red first, blue a little nearer", Red, Blue, 0.05f, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SceneObject& first = AddPlane("TieFirst", c.first, 0.0f);
        SceneObject& second = AddPlane("TieSecond", c.second, c.secondLift);
        const std::array<std::uint8_t, 3> seen = Middle();
        first.SetActive(false);
        second.SetActive(false);
        EXPECT_EQ(seen[0] > seen[2], c.redShows) << "r " << int{seen[0]} << " b " << int{seen[2]};
    }
}

}  // namespace
