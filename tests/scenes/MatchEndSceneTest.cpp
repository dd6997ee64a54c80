// A match played to its end in the authored game scene reaches the authored win scene, which
// shows the winner that the match stored.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dice/Dice.h"
#include "platform/Button.h"
#include "platform/PreferenceKeys.h"
#include "platform/TextLabel.h"
#include "scenes/GameSceneFixture.h"
#include "scenes/LevelLoader.h"
#include "scenes/WinnerInfo.h"

namespace scene_test {
namespace {

class MatchEndSceneTest : public GameSceneFixture {
protected:
    // Takes twelve rounds as played, then throws the thirteenth and banks it as the chance; the
    // total of the match, or -1 when the throw was not read.
    int BankTheLastRound() {
        Load();
        RunFrames(2);
        while (gm->GetTurnCount() < 13) {
            gm->SetTurnCount();
        }
        if (!ThrowAndRead()) {
            return -1;
        }
        int sum = 0;
        for (Dice* dice : gm->GetDices()) {
            sum += dice->GetDiceValue();
        }
        Object("chance").GetComponent<Behaviour>()->OnTap();
        RunFrames(1);
        return gm->GetSelectedWallIconName() == "chance" && ComponentOf<Button>("Bank").Press()
                   ? sum
                   : -1;
    }
};

TEST_F(MatchEndSceneTest, TheLastBankOfTheLastRoundOpensTheWinSceneWithTheWinner) {
    store.SetInt(PrefKey::NbPlayers, 1);
    store.SetString(PrefKey::PlayerOneName, "Ada");
    const int sum = BankTheLastRound();
    ASSERT_GE(sum, 0);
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
    // The match raised it; the scene, which finds it raised already, says so.
    EXPECT_TRUE(Object("NewHighScore").IsActive());
}

TEST_F(MatchEndSceneTest, EveryStateAKillCouldLeaveHoldsTheNewWinnerWithTheNewHighScoreOrNeither) {
    store.SetInt(PrefKey::NbPlayers, 1);
    store.SetString(PrefKey::PlayerOneName, "Ada");
    store.SetString(PrefKey::WinnerName, "Old");
    store.SetInt(PrefKey::WinnerScore, 1);
    store.SetInt(PrefKey::HighScore, 2);
    struct Landed {
        std::string name;
        int score;
        int high;
    };
    std::vector<Landed> states;
    store.onLanded = [&] {
        states.push_back({store.GetString(PrefKey::WinnerName), store.GetInt(PrefKey::WinnerScore),
                          store.GetInt(PrefKey::HighScore)});
    };
    const int sum = BankTheLastRound();
    ASSERT_GT(sum, 2);
    for (int frame = 0; frame < 5 && runner.GetActiveSceneIndex() != SceneIndex::Win; ++frame) {
        runner.RunFrame(Frame);
    }
    runner.RunFrame(Frame);
    ASSERT_EQ(runner.GetActiveSceneIndex(), SceneIndex::Win);

    bool won = false;
    for (const Landed& state : states) {
        const bool old = state.name == "Old" && state.score == 1 && state.high == 2;
        const bool now = state.name == "Ada" && state.score == sum && state.high == sum;
        EXPECT_TRUE(old || now) << state.name << " " << state.score << " " << state.high;
        won = won || now;
    }
    EXPECT_TRUE(won);
}

}  // namespace
}  // namespace scene_test
