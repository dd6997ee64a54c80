// A computer seat's turn in the authored game scene on real Bullet: it throws, keeps and banks
// through the same dice, wall and buttons, at a pace a tap on the table hurries and a pause
// stops; a person's taps and presses do nothing meanwhile; and its win never makes a high score.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dice/Dice.h"
#include "dice/DicesLogic.h"
#include "host/strategy/StrategyFile.h"
#include "match/ComputerPlayer.h"
#include "platform/Button.h"
#include "platform/Clock.h"
#include "platform/PreferenceKeys.h"
#include "platform/TextLabel.h"
#include "rules/BestPlay.h"
#include "rules/DataManager.h"
#include "rules/Seat.h"
#include "rules/StrategyTable.h"
#include "scenes/GameSceneFixture.h"
#include "scenes/LevelLoader.h"
#include "scenes/WinnerInfo.h"
#include "support/SharedBestPlayTable.h"

namespace scene_test {
namespace {

constexpr int Limit = 60 * 60;

class ComputerTurnTest : public GameSceneFixture {
protected:
    // Player 1 a computer at that level, player 2 (when there are two) a person.
    void LoadWithComputerFirst(ComputerLevel level = ComputerLevel::Easy, int players = 2) {
        store.SetInt(PrefKey::NbPlayers, players);
        store.SetString(PrefKey::PlayerOneName, "Hal");
        store.SetString(PrefKey::PlayerTwoName, "Ada");
        store.SetInt(PrefKey::PlayerOneKind, Seat::ComputerKind);
        store.SetInt(PrefKey::PlayerOneLevel, static_cast<int>(level));
        Load();
        RunFrames(1);
        dl = &ComponentOf<DicesLogic>("GameManager");
    }
    // Frames until the computer's first throw of the turn.
    int FramesUntilThrown() {
        int frames = 0;
        while (dl->GetRollCount() == 0 && frames < Limit) {
            runner.RunFrame(Frame);
            ++frames;
        }
        return frames;
    }

    DicesLogic* dl = nullptr;
};

TEST_F(ComputerTurnTest, ItsTurnIsPlayedThroughTheDiceAndBankedThenThePersonPlays) {
    LoadWithComputerFirst();
    ASSERT_TRUE(gm->IsComputerOnTurn());
    // The mark stands beside its name above the wall.
    EXPECT_NE(gm->GetPlayersScore()[0]->text.find(std::string(Seat::ComputerMark) + " Hal"),
              std::string::npos);
    EXPECT_EQ(gm->GetPlayersScore()[1]->text.find(Seat::ComputerMark), std::string::npos);

    const DataManager& dm = ComponentOf<DataManager>("DataManager");
    int frames = 0;
    while (gm->GetActivePlayer() == 0 && frames < Limit) {
        runner.RunFrame(Frame);
        ++frames;
    }
    ASSERT_EQ(gm->GetActivePlayer(), 1) << "the computer never banked";
    int banked = 0;
    for (const auto& [key, score] : dm.GetScoreForOnePlayer(0)) {
        banked += key != "bonus" && !score.empty() ? 1 : 0;
    }
    EXPECT_EQ(banked, 1);
    EXPECT_FALSE(gm->IsComputerOnTurn());
    // The person's turn is the person's own: nothing throws for them.
    RunFrames(5 * 60);
    EXPECT_EQ(dl->GetRollCount(), 0);
    EXPECT_TRUE(ThrowAndRead());
}

TEST_F(ComputerTurnTest, APersonsPressesAndTapsDoNothingWhileItPlays) {
    LoadWithComputerFirst();
    // Roll is shown pressable, as the computer will press it, but a finger's press is let by.
    ASSERT_TRUE(ComponentOf<Button>("Roll").Press());
    EXPECT_EQ(dl->GetRollCount(), 0);
    ASSERT_LT(FramesUntilThrown(), Limit);
    while (gm->GetActiveRoll()) {
        runner.RunFrame(Frame);
    }
    // A person's tap on a die at rest, or on an icon, takes nothing.
    Object("chance").GetComponent<Behaviour>()->OnTap();
    EXPECT_TRUE(gm->GetSelectedWallIconName().empty());
    Dice& die = *gm->GetDices()[0];
    const bool wasOnStand = die.GetIsOnStand();
    die.OnTap();
    EXPECT_EQ(die.GetIsOnStand(), wasOnStand);
    EXPECT_FALSE(die.GetMovingToStand() || die.GetMovingToBoard());
}

TEST_F(ComputerTurnTest, ATapOnTheTableHurriesItAndAPauseStopsIt) {
    LoadWithComputerFirst();
    // Paused by the score sheet, the game's time stands still, and the computer with it.
    runner.GetClock().SetTimeScale(0.0f);
    RunFrames(10 * 60);
    EXPECT_EQ(dl->GetRollCount(), 0);
    runner.GetClock().SetTimeScale(1.0f);

    Object("Board").GetComponent<Behaviour>()->OnTap();
    const int hurried = FramesUntilThrown();
    EXPECT_LE(hurried, 2);
}

TEST_F(ComputerTurnTest, UnhurriedItWaitsBeforeItsFirstThrow) {
    LoadWithComputerFirst();
    const int frames = FramesUntilThrown();
    EXPECT_GE(frames, static_cast<int>(ComputerPlayer::TurnStartSeconds * 60) - 1);
    EXPECT_LT(frames, Limit);
}

// Expert over its first turns: after each throw, the dice it has on the stands when it throws
// again, or the category it banks, are best play's choice for the faces it threw.
TEST_F(ComputerTurnTest, ExpertKeepsOrBanksWhatBestPlayChooses) {
    const std::filesystem::path cacheFile = quinbo_run::SharedBestPlayTable();
    runner.GetBackgroundBestPlay().Prepare([cacheFile] { return cacheFile; }, 4, true);
    ASSERT_TRUE(runner.GetBackgroundBestPlay().WaitUntilReady());
    StrategyTable table;
    ASSERT_TRUE(LoadStrategyTable(cacheFile, table));
    LoadWithComputerFirst(ComputerLevel::Expert, 1);
    const DataManager& dm = ComponentOf<DataManager>("DataManager");
    auto banked = [&] {
        int count = 0;
        for (const auto& [key, score] : dm.GetScoreForOnePlayer(0)) {
            count += key != "bonus" && !score.empty() ? 1 : 0;
        }
        return count;
    };
    int keeps = 0;
    int banks = 0;
    while (banks < 4) {
        ASSERT_LT(FramesUntilThrown(), Limit);
        while (gm->GetActiveRoll()) {
            runner.RunFrame(Frame);
        }
        const int throws = dl->GetRollCount();
        const ScoreRecord before = dm.GetScoreForOnePlayer(0);
        const scoring::Faces faces = DicesLogic::SetValueOfDices(gm->GetDices());
        const PlayChoice best = BestPlay(table, before).Choices(faces, 3 - throws).front();
        const int bankedBefore = banked();
        int frames = 0;
        while (dl->GetRollCount() == throws && banked() == bankedBefore && frames < Limit) {
            runner.RunFrame(Frame);
            ++frames;
        }
        ASSERT_LT(frames, Limit);
        if (best.banks) {
            ++banks;
            ASSERT_EQ(banked(), bankedBefore + 1);
            EXPECT_FALSE(dm.GetScoreForOnePlayerForOneKey(0, best.key).empty()) << best.key;
            continue;
        }
        ++keeps;
        ASSERT_EQ(dl->GetRollCount(), throws + 1);
        FaceCounts kept{};
        for (const Dice* die : gm->GetDices()) {
            if (die->GetIsOnStand()) {
                ++kept[static_cast<std::size_t>(die->GetDiceValue() - 1)];
            }
        }
        EXPECT_EQ(kept, best.kept) << "throw " << throws << " of turn " << banks + 1;
    }
    EXPECT_GT(keeps, 0);
}

TEST_F(ComputerTurnTest, ItsWinIsShownWithItsMarkAndNeverMakesTheHighScore) {
    store.SetInt(PrefKey::NbPlayers, 1);
    store.SetString(PrefKey::PlayerOneName, "Hal");
    store.SetInt(PrefKey::PlayerOneKind, Seat::ComputerKind);
    store.SetInt(PrefKey::PlayerOneLevel, static_cast<int>(ComputerLevel::Easy));
    store.SetInt(PrefKey::HighScore, 3);
    Load();
    RunFrames(1);
    while (gm->GetTurnCount() < 13) {
        gm->SetTurnCount();
    }
    for (int frame = 0; frame < Limit && runner.GetActiveSceneIndex() != SceneIndex::Win; ++frame) {
        runner.RunFrame(Frame);
    }
    ASSERT_EQ(runner.GetActiveSceneIndex(), SceneIndex::Win);
    runner.RunFrame(Frame);
    EXPECT_EQ(store.GetString(PrefKey::WinnerName), "Hal");
    ASSERT_GT(store.GetInt(PrefKey::WinnerScore), 3);
    EXPECT_EQ(store.GetInt(PrefKey::HighScore), 3);
    WinnerInfo& info = ComponentOf<WinnerInfo>("WinnerInfo");
    EXPECT_EQ(info.playerTxt->text, std::string(Seat::ComputerMark) + " Hal");
    // The ranking of every player marks it too.
    ASSERT_NE(info.ranking[0].name, nullptr);
    EXPECT_NE(info.ranking[0].name->text.find(std::string(Seat::ComputerMark) + " Hal"),
              std::string::npos)
        << info.ranking[0].name->text;
}

}  // namespace
}  // namespace scene_test
