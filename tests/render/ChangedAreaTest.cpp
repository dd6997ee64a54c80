// Where two frames' world pictures can differ: the boxes around what changed, with its shadow,
// joined when near each other, and none (a full draw) when the frame itself changed.
#include <gtest/gtest.h>

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "host/render/ChangedArea.h"
#include "host/render/MeshLibrary.h"
#include "host/window/SdlWindow.h"

namespace {

constexpr int Width = 540;
constexpr int Height = 960;

class ChangedAreaTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(window.IsOk()) << window.GetFault().message; }

    // A board seen from above and in front, lit from above, with two dice that far apart on it.
    static WorldScene Table(float apart) {
        WorldScene scene;
        scene.widthPixels = Width;
        scene.heightPixels = Height;
        scene.hasCamera = true;
        scene.eye = {0.0f, 6.0f, -4.0f};
        scene.view = glm::lookAt(glm::vec3(0.0f, 6.0f, -4.0f), glm::vec3(0.0f), {0.0f, 1.0f, 0.0f});
        scene.projection = glm::perspective(glm::radians(50.0f), 0.5625f, 0.1f, 50.0f);
        scene.lights.key.toward = glm::normalize(glm::vec3(0.2f, 1.0f, -0.3f));
        scene.lights.key.found = true;
        scene.meshes.push_back(
            {"box", {}, true, glm::scale(glm::mat4(1.0f), glm::vec3(6.0f, 0.2f, 6.0f))});
        for (float x : {-apart / 2, apart / 2}) {
            scene.meshes.push_back(
                {"die", {}, true, glm::translate(glm::mat4(1.0f), glm::vec3(x, 0.4f, 0.0f))});
        }
        return scene;
    }

    // Both dice moved a little along z.
    static WorldScene Moved(WorldScene scene) {
        for (std::size_t i = 1; i < scene.meshes.size(); ++i) {
            scene.meshes[i].model =
                glm::translate(scene.meshes[i].model, glm::vec3(0.0f, 0.0f, 0.1f));
        }
        return scene;
    }

    WindowSettings settings{"Quinbo", Width, Height, true};
    Result<SdlWindow> window = SdlWindow::Open(settings);
    MeshLibrary meshes;
};

TEST_F(ChangedAreaTest, DiceApartGetABoxEachAndDiceTogetherOne) {
    const struct {
        float apart;
        std::size_t boxes;
    } cases[] = {{4.0f, 2}, {1.05f, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.apart);
        const WorldScene before = Table(c.apart);
        std::optional<std::vector<PixelBox>> area = FindChangedArea(before, Moved(before), meshes);
        ASSERT_TRUE(area.has_value());
        EXPECT_EQ(area->size(), c.boxes);
        for (const PixelBox& box : *area) {
            EXPECT_GT(box.width, 0);
            EXPECT_GT(box.height, 0);
            EXPECT_LT(static_cast<long long>(box.width) * box.height, Width * Height / 2);
        }
    }
}

TEST_F(ChangedAreaTest, NothingChangedIsNoBoxAndAChangedFrameIsAFullDraw) {
    const WorldScene before = Table(2.0f);
    std::optional<std::vector<PixelBox>> same = FindChangedArea(before, before, meshes);
    ASSERT_TRUE(same.has_value());
    EXPECT_TRUE(same->empty());

    WorldScene turned = Moved(before);
    turned.view = glm::rotate(turned.view, 0.01f, glm::vec3(0.0f, 1.0f, 0.0f));
    EXPECT_FALSE(FindChangedArea(before, turned, meshes).has_value());
    WorldScene dimmer = Moved(before);
    dimmer.lights.key.color *= 0.5f;
    EXPECT_FALSE(FindChangedArea(before, dimmer, meshes).has_value());
    WorldScene fewer = Moved(before);
    fewer.meshes.pop_back();
    EXPECT_FALSE(FindChangedArea(before, fewer, meshes).has_value());
    // A point light whose reach takes in the eye may light any pixel.
    WorldScene lampAtTheEye = Moved(before);
    lampAtTheEye.lights.points.push_back({{0.0f, 6.0f, -4.0f}, {1.0f, 1.0f, 1.0f}, 2.0f});
    EXPECT_FALSE(FindChangedArea(before, lampAtTheEye, meshes).has_value());
}

// The screen layer is drawn once in each box over the world drawn there, and it blends: where two
// boxes overlapped, its translucent pixels would be blended twice. Dice set diagonally at every
// distance from touching to apart, both moving, never give overlapping boxes.
TEST_F(ChangedAreaTest, TheBoxesOfAFrameNeverOverlap) {
    for (float step = 0.8f; step <= 3.0f; step += 0.05f) {
        SCOPED_TRACE(step);
        WorldScene before = Table(0.0f);
        before.meshes[1].model = glm::translate(glm::mat4(1.0f), glm::vec3(-1.5f, 0.4f, -1.0f));
        before.meshes[2].model =
            glm::translate(glm::mat4(1.0f), glm::vec3(-1.5f + step, 0.4f, -1.0f + step));
        const std::optional<std::vector<PixelBox>> area =
            FindChangedArea(before, Moved(before), meshes);
        ASSERT_TRUE(area.has_value());
        for (std::size_t i = 0; i < area->size(); ++i) {
            for (std::size_t j = i + 1; j < area->size(); ++j) {
                EXPECT_FALSE(Overlaps((*area)[i], (*area)[j])) << i << " and " << j;
            }
        }
    }
}

// A die's shadow can change only the receivers' points in the column of light behind it, where
// the board and the floor far beneath it meet that column, not the whole column down to the
// floor: under a slanting light the boxes stay near the die, its shadow on the board and the
// spot of the floor in line with them, and still hold the die's new shadow.
TEST_F(ChangedAreaTest, AShadowCountsOnlyWhereItCanFall) {
    WorldScene before = Table(3.0f);
    before.lights.key.toward = glm::normalize(glm::vec3(-0.6f, 1.0f, 0.2f));
    before.meshes.push_back(
        {"plane",
         {},
         false,
         glm::scale(glm::translate(glm::mat4(1.0f), glm::vec3(0.0f, -6.0f, 0.0f)),
                    glm::vec3(30.0f, 1.0f, 30.0f))});
    before.meshes[1].model = glm::translate(before.meshes[1].model, glm::vec3(0.0f, 0.8f, 0.0f));
    WorldScene after = before;
    after.meshes[1].model = glm::translate(after.meshes[1].model, glm::vec3(0.0f, 0.0f, 0.1f));
    const std::optional<std::vector<PixelBox>> area = FindChangedArea(before, after, meshes);
    ASSERT_TRUE(area.has_value());
    long long pixels = 0;
    for (const PixelBox& box : *area) {
        pixels += static_cast<long long>(box.width) * box.height;
    }
    EXPECT_LT(pixels, Width * Height / 3);
    // Where the light through the die's centre meets the board's top.
    const glm::vec3 centre(after.meshes[1].model[3]);
    const glm::vec3 toward = after.lights.key.toward;
    const glm::vec3 shadow = centre - toward * ((centre.y - 0.1f) / toward.y);
    const PixelBox spot =
        BoxAround({shadow}, after.projection * after.view, after.widthPixels, after.heightPixels);
    ASSERT_GT(spot.width, 0);
    EXPECT_TRUE(std::any_of(area->begin(), area->end(),
                            [&](const PixelBox& box) { return Overlaps(box, spot); }));
}

}  // namespace
