// Taps in the authored game scene: every category icon and every die is within a finger's reach
// through the table's walls, the bonus icon never takes a tap, and the open score sheet blocks.
#include <gtest/gtest.h>

#include <string>

#include "authoring/GameScene.h"
#include "authoring/Scenes.h"
#include "dice/Dice.h"
#include "host/input/ScreenControls.h"
#include "host/input/TapInput.h"
#include "host/render/Renderer.h"
#include "host/scene/SceneRunner.h"
#include "host/view/ScreenRectResolver.h"
#include "match/GameManager.h"
#include "match/WallIcons.h"
#include "platform/Button.h"
#include "support/MemoryStore.h"

namespace {

// Loads the authored game scene and taps it in two ways. TapInput aims at a world object and
// reports both an outcome and the object hit, so the tests can tell a reached target from a miss
// or a blocked tap. ScreenControls takes a pixel and reports whether the screen layer consumed it.
// Each test starts from a freshly loaded scene that has run one frame.
constexpr float Frame = 1.0f / 60.0f;

class GameSceneTapTest : public testing::Test {
protected:
    GameSceneTapTest() {
        for (auto& [index, recipe] : BuildScenes()) {
            runner.RegisterScene(index, recipe);
        }
        // The recipes have to be registered before the load, and the manager can be looked up only
        // once its scene exists.
        runner.LoadScene(GameSceneIndex);
        runner.RunFrame(Frame);
        input.SetScreenSize({1080, 1920});
        gm = runner.FindObject("GameManager")->GetComponent<GameManager>();
    }

    // Members are built in this order: the runner takes the store, and the input takes the runner.
    MemoryStore store;
    SceneRunner runner{store, 11};
    TapInput input{runner};
    GameManager* gm = nullptr;
};

TEST_F(GameSceneTapTest, AFingerOnEachCategoryIconReachesThatIcon) {
    // Leaves out the last icon. Adding 1 to i, rather than subtracting 1 from the unsigned size,
    // keeps an empty list from wrapping to a huge bound.
    for (std::size_t i = 0; i + 1 < gm->wallIcons.size(); ++i) {
        SceneObject& icon = gm->wallIcons[i]->GetObject();
        TapResult result = input.TapObject(icon);
        EXPECT_EQ(result.outcome, TapResult::Outcome::Tapped) << icon.GetName();
        EXPECT_EQ(result.object, &icon) << icon.GetName();
    }
}

TEST_F(GameSceneTapTest, TheBonusIconGetsNoTap) {
    SceneObject& bonus = gm->GetBonusWallIcon()->GetObject();
    TapResult result = input.TapObject(bonus);
    EXPECT_NE(result.object, &bonus);
    // The tap must hit nothing at all, so it cannot fall through to a neighbouring category and
    // select that one.
    EXPECT_EQ(result.outcome, TapResult::Outcome::Missed);
    EXPECT_EQ(gm->GetSelectedWallIcon(), nullptr);
}

TEST_F(GameSceneTapTest, AFingerOnEachDieReachesItThroughTheWalls) {
    for (Dice* dice : gm->GetDices()) {
        TapResult result = input.TapObject(dice->GetObject());
        EXPECT_EQ(result.outcome, TapResult::Outcome::Tapped);
        EXPECT_EQ(result.object, &dice->GetObject());
    }
}

TEST_F(GameSceneTapTest, TheOpenScoreSheetBlocksTapsUntilItCloses) {
    SceneObject& die = gm->GetDices()[0]->GetObject();
    // Pressed directly rather than by a tap, so this test depends on TapInput for the die alone.
    ASSERT_TRUE(runner.FindObject("ScoreSheetOpen")->GetComponent<Button>()->Press());
    EXPECT_EQ(input.TapObject(die).outcome, TapResult::Outcome::Blocked);

    ASSERT_TRUE(runner.FindObject("ScoreSheetClose")->GetComponent<Button>()->Press());
    // The same die is reached once the sheet closes, which shows that the sheet caused the block
    // and not the die's position.
    EXPECT_EQ(input.TapObject(die).object, &die);
}

// A finger on the screen layer: the control drawn under it takes the tap, greyed or not, before
// anything in the world can.
TEST_F(GameSceneTapTest, ScreenControlsTakeTheTapBeforeTheWorld) {
    // The screen size goes in with each call here, so the 1080 × 1920 given to the fixture's
    // TapInput plays no part.
    ScreenControls controls(runner);
    const ScreenSize screen{540, 960};
    auto centreOf = [&](const char* name) {
        return ResolveScreenRect(*runner.FindObject(name), screen.width, screen.height).Center();
    };
    SceneObject& overlay = *runner.FindObject("ScoreSheetOverlay");

    EXPECT_TRUE(controls.TapAt(centreOf("ScoreSheetOpen"), screen));
    EXPECT_TRUE(overlay.IsActiveSelf());
    EXPECT_TRUE(controls.TapAt(centreOf("ScoreSheetClose"), screen));
    EXPECT_FALSE(overlay.IsActiveSelf());

    Button& bank = *runner.FindObject("Bank")->GetComponent<Button>();
    runner.RunFrame(Frame);
    ASSERT_FALSE(bank.IsInteractable());
    // True means the tap was consumed, not that the button acted: Bank is greyed at this point.
    EXPECT_TRUE(controls.TapAt(centreOf("Bank"), screen));

    // With the sheet closed no control lies at the centre (270, 480), so the tap is left for the
    // world.
    EXPECT_FALSE(controls.TapAt(
        {static_cast<float>(screen.width) / 2.0f, static_cast<float>(screen.height) / 2.0f},
        screen));
}

}  // namespace
