// A match played to its end in the authored game scene reaches the authored win scene, which
// shows the winner that the match stored.
#include <gtest/gtest.h>

#include <vector>

#include "dice/Dice.h"
#include "menu/PreferenceKeys.h"
#include "platform/Button.h"
#include "platform/TextLabel.h"
#include "scenes/GameSceneFixture.h"
#include "scenes/LevelLoader.h"
#include "scenes/WinnerInfo.h"

namespace scene_test {
namespace {

class MatchEndSceneTest : public GameSceneFixture {
protected:
    bool ThrowAndRead() {
        if (!ComponentOf<Button>("Roll").Press()) {
            return false;
        }
        for (int frame = 0; frame < 30 * 60 && gm->GetActiveRoll(); ++frame) {
            runner.RunFrame(Frame);
        }
        return !gm->GetActiveRoll();
    }
};

TEST_F(MatchEndSceneTest, TheLastBankOfTheLastRoundOpensTheWinSceneWithTheWinner) {
    store.SetInt(PrefKey::NbPlayers, 1);
    store.SetString(PrefKey::PlayerOneName, "Ada");
    Load();
    RunFrames(2);
    // Twelve rounds are taken as played; the thirteenth is thrown and banked.
    while (gm->GetTurnCount() < 13) {
        gm->SetTurnCount();
    }
    ASSERT_TRUE(ThrowAndRead());
    int sum = 0;
    for (Dice* dice : gm->GetDices()) {
        sum += dice->GetDiceValue();
    }
    Object("chance").GetComponent<Behaviour>()->OnTap();
    ASSERT_EQ(gm->GetSelectedWallIconName(), "chance");
    RunFrames(1);
    ASSERT_TRUE(ComponentOf<Button>("Bank").Press());
    EXPECT_EQ(runner.GetRequestedLoads(), (std::vector<int>{SceneIndex::Win}));

    for (int frame = 0; frame < 5 && runner.GetActiveSceneIndex() != SceneIndex::Win; ++frame) {
        runner.RunFrame(Frame);
    }
    ASSERT_EQ(runner.GetActiveSceneIndex(), SceneIndex::Win);
    EXPECT_EQ(runner.FindObject("GameManager"), nullptr);
    runner.RunFrame(Frame);
    WinnerInfo& info = ComponentOf<WinnerInfo>("WinnerInfo");
    EXPECT_EQ(info.playerTxt->text, "Ada");
    EXPECT_EQ(info.scoreTxt->text, std::to_string(sum));
    EXPECT_EQ(store.GetInt(PrefKey::HighScore), sum);
}

}  // namespace
}  // namespace scene_test
