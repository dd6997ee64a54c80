// The game scene's screen layer in a landscape window (1280 × 720): the play buttons read larger
// than fitting the portrait layout to the height would make them and stay inside the window, the
// score sheet fits, its blocker covers every pixel, and a finger reaches what is drawn under it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "authoring/GameScene.h"
#include "authoring/Scenes.h"
#include "dice/DicesLogic.h"
#include "host/input/ScreenControls.h"
#include "host/input/TapInput.h"
#include "host/render/Renderer.h"
#include "host/scene/SceneRunner.h"
#include "host/view/ScreenRectResolver.h"
#include "match/GameManager.h"
#include "platform/SceneObject.h"
#include "support/MemoryStore.h"

namespace {

constexpr float Frame = 1.0f / 60.0f;
constexpr ScreenSize Landscape{1280, 720};

bool InsideWindow(const PixelRect& rect) {
    return rect.x >= 0.0f && rect.y >= 0.0f && rect.x + rect.width <= Landscape.width &&
           rect.y + rect.height <= Landscape.height;
}

class LandscapeScreenTest : public testing::Test {
protected:
    LandscapeScreenTest() {
        for (auto& [index, recipe] : BuildScenes()) {
            runner.RegisterScene(index, recipe);
        }
        runner.LoadScene(GameSceneIndex);
        runner.RunFrame(Frame);
        taps.SetScreenSize(Landscape);
    }

    PixelRect RectOf(const char* name) {
        return ResolveScreenRect(*runner.FindObject(name), Landscape.width, Landscape.height);
    }

    // A finger on the screen, as the window passes it on: the controls, then the world.
    void Tap(Vec2 pixel) {
        if (!controls.TapAt(pixel, Landscape)) {
            taps.TapScreen(pixel);
        }
    }

    int Throws() {
        return runner.FindObject("GameManager")->GetComponent<DicesLogic>()->GetRollCount();
    }

    MemoryStore store;
    SceneRunner runner{store, 11};
    ScreenControls controls{runner};
    TapInput taps{runner};
};

TEST_F(LandscapeScreenTest, ThePlayButtonsAreLargerThanAFitToTheHeightAndInsideTheWindow) {
    // The portrait layout fitted to the height: 720 / 1920 pixels a unit.
    const float fitted = 430.0f * static_cast<float>(Landscape.height) / 1920.0f;
    for (const char* name : {"Roll", "Bank"}) {
        PixelRect rect = RectOf(name);
        EXPECT_GT(rect.width, fitted * 1.5f) << name;
        EXPECT_TRUE(InsideWindow(rect)) << name;
    }
    EXPECT_LT(RectOf("Bank").x + RectOf("Bank").width, RectOf("Roll").x);
}

TEST_F(LandscapeScreenTest, TheOpenSheetFitsTheWindowAndItsBlockerCoversEveryPixel) {
    Tap(RectOf("ScoreSheetOpen").Center());
    ASSERT_TRUE(runner.FindObject("ScoreSheetOverlay")->IsActive());
    PixelRect sheet = RectOf("ScoreSheetOverlay");
    EXPECT_TRUE(InsideWindow(sheet));
    EXPECT_GT(sheet.height, 0.9f * Landscape.height);
    PixelRect blocker = RectOf("ScoreSheetBlocker");
    EXPECT_FLOAT_EQ(blocker.x, 0.0f);
    EXPECT_FLOAT_EQ(blocker.y, 0.0f);
    EXPECT_FLOAT_EQ(blocker.width, static_cast<float>(Landscape.width));
    EXPECT_FLOAT_EQ(blocker.height, static_cast<float>(Landscape.height));
    EXPECT_TRUE(InsideWindow(RectOf("ScoreSheetClose")));
    EXPECT_TRUE(sheet.Contains(RectOf("ScoreSheetClose").Center()));
}

// Roll under the open sheet's blocker does nothing; the sheet's own close button, drawn over
// the blocker, closes it; then Roll throws.
TEST_F(LandscapeScreenTest, AFingerReachesWhatIsDrawnUnderIt) {
    Vec2 roll = RectOf("Roll").Center();
    Tap(RectOf("ScoreSheetOpen").Center());
    ASSERT_TRUE(runner.FindObject("ScoreSheetOverlay")->IsActive());
    Tap(roll);
    runner.RunFrame(Frame);
    EXPECT_EQ(Throws(), 0);

    Tap(RectOf("ScoreSheetClose").Center());
    EXPECT_FALSE(runner.FindObject("ScoreSheetOverlay")->IsActive());
    Tap(roll);
    runner.RunFrame(Frame);
    EXPECT_EQ(Throws(), 1);
}

}  // namespace
