// The match in the game scene as authored: one whole turn through the scene's own controls.
#include <gtest/gtest.h>

#include <string>

#include "authoring/GameScene.h"
#include "host/scene/SceneRunner.h"
#include "match/GameManager.h"
#include "match/WallIcons.h"
#include "platform/Button.h"
#include "platform/TextLabel.h"
#include "rules/DataManager.h"
#include "support/MemoryStore.h"

namespace {

// Loads the scene made by BuildGameScene into a SceneRunner and drives it frame by frame, reaching
// the controls through the GameManager component's own pointers. The test presses Roll, waits for
// the throw, picks a category and banks it, then checks the record, the label and the next
// player's turn.
constexpr float Frame = 1.0f / 60.0f;

TEST(MatchGameScene, ATurnPlaysThroughTheAuthoredControlsAndPassesToTheNextPlayer) {
    MemoryStore store;
    SceneRunner runner(store, 3);
    runner.RegisterScene(GameSceneIndex, BuildGameScene);
    ASSERT_TRUE(runner.LoadScene(GameSceneIndex));
    runner.RunFrame(Frame);
    auto* controller = runner.FindObject("GameManager");
    ASSERT_NE(controller, nullptr);
    GameManager& gm = *controller->GetComponent<GameManager>();
    ASSERT_EQ(gm.GetNbPlayers(), 2);

    ASSERT_TRUE(gm.rollBtn->Press());
    // Stops after twenty seconds of frames, so a throw that does not settle fails the assertion
    // below instead of hanging the test.
    for (int frame = 0; frame < 60 * 20 && gm.GetActiveRoll(); ++frame) {
        runner.RunFrame(Frame);
    }
    ASSERT_FALSE(gm.GetActiveRoll());
    runner.RunFrame(Frame);
    EXPECT_EQ(gm.rollTxt->text, "Roll One");

    WallIcons& chance = *gm.wallIcons[11];
    ASSERT_EQ(chance.GetObject().GetName(), "chance");
    chance.OnTap();
    ASSERT_EQ(gm.GetSelectedWallIconName(), "chance");
    // The faces are not known in advance, so the label's text before the bank serves as the
    // expected record.
    const std::string value = chance.text->text;
    runner.RunFrame(Frame);
    ASSERT_TRUE(gm.bankBtn->Press());
    EXPECT_EQ(gm.dm->GetScoreForOnePlayerForOneKey(0, "chance"), value);
    EXPECT_EQ(gm.GetActivePlayer(), 1);
    EXPECT_EQ(gm.rollTxt->text, "Let's Roll");
    for (int frame = 0; frame < 60 * 4; ++frame) {
        runner.RunFrame(Frame);
    }
    EXPECT_FALSE(chance.GetAchieved());
}

}  // namespace
