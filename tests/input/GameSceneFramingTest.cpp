// The game camera frames the whole game at any window shape: the dice spots, the stands and the
// wall icons all appear on the screen from a narrow portrait to a landscape window.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "authoring/GameScene.h"
#include "authoring/Scenes.h"
#include "dice/Dice.h"
#include "dice/Stand.h"
#include "host/scene/SceneRunner.h"
#include "host/view/CameraRay.h"
#include "match/GameManager.h"
#include "match/WallIcons.h"
#include "platform/Camera.h"
#include "support/MemoryStore.h"

namespace {

// A centre right on the edge would leave its stand or icon half cut off; a tenth of the width
// from the sides keeps each of them whole.
bool IsWellInside(Vec2 pixel, ScreenSize screen) {
    float margin = 0.1f * static_cast<float>(screen.width);
    return pixel.x >= margin && pixel.x <= static_cast<float>(screen.width) - margin &&
           pixel.y >= 0.0f && pixel.y <= static_cast<float>(screen.height);
}

class GameSceneFramingTest : public testing::TestWithParam<ScreenSize> {
protected:
    GameSceneFramingTest() {
        for (auto& [index, recipe] : BuildScenes()) {
            runner.RegisterScene(index, recipe);
        }
        runner.LoadScene(GameSceneIndex);
        runner.RunFrame(1.0f / 60.0f);
    }

    // The dice where they wait on the board, the stands and the wall's icons.
    std::vector<std::pair<std::string, Vec3>> Landmarks() {
        const GameManager& gm = *runner.FindObject("GameManager")->GetComponent<GameManager>();
        std::vector<std::pair<std::string, Vec3>> points;
        for (std::size_t i = 0; i < 5; ++i) {
            points.emplace_back("die " + std::to_string(i),
                                gm.GetDices()[i]->GetObject().GetPosition());
            points.emplace_back("stand " + std::to_string(i),
                                gm.GetStands()[i]->GetObject().GetPosition());
        }
        for (std::size_t i = 0; i < gm.wallIcons.size(); ++i) {
            points.emplace_back("wall icon " + std::to_string(i),
                                gm.wallIcons[i]->GetObject().GetPosition());
        }
        return points;
    }

    MemoryStore store;
    SceneRunner runner{store, 3};
};

TEST_P(GameSceneFramingTest, EveryLandmarkOfTheGameIsOnTheScreen) {
    const Camera& camera = *runner.FindObject("MainCamera")->GetComponent<Camera>();
    CameraRay view = CameraRay::Of(camera, GetParam());
    std::vector<std::pair<std::string, Vec3>> landmarks = Landmarks();
    ASSERT_EQ(landmarks.size(), 24u);
    for (const auto& [name, point] : landmarks) {
        std::optional<Vec2> pixel = view.Project(point);
        ASSERT_TRUE(pixel.has_value()) << name;
        EXPECT_TRUE(IsWellInside(*pixel, GetParam()))
            << name << " at " << pixel->x << ", " << pixel->y;
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, GameSceneFramingTest,
                         testing::Values(ScreenSize{540, 1260}, ScreenSize{540, 960},
                                         ScreenSize{1280, 720}),
                         [](const testing::TestParamInfo<ScreenSize>& test) {
                             return std::to_string(test.param.width) + "x" +
                                    std::to_string(test.param.height);
                         });

}  // namespace
