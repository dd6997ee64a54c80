// The match's panels against what leaves them: a scene change starts the next scene at full
// speed and the start volume whatever was open, and a press from a script or the built-in player
// is stopped by a shown blocker as a finger is.
#include <gtest/gtest.h>

#include "app/loop/PlayerInput.h"
#include "app/observers/BankLog.h"
#include "platform/Button.h"
#include "platform/Clock.h"
#include "platform/SoundPlayer.h"
#include "scenes/GameSceneFixture.h"
#include "scenes/LevelLoader.h"
#include "sheet/ScoreSheet.h"

namespace scene_test {
namespace {

class PanelsAcrossScenesTest : public GameSceneFixture {
protected:
    ScoreSheet& Sheet() { return ComponentOf<ScoreSheet>("GameManager"); }
};

TEST_F(PanelsAcrossScenesTest, TheSheetOpenedTwiceAndClosedOnceLeavesTimeAndVolumeAsTheyWere) {
    Load();
    RunFrames(2);
    SoundPlayer& sound = runner.GetSound();
    sound.SetMasterVolume(0.8f);
    ComponentOf<Button>("ScoreSheetOpen").Press();
    ComponentOf<Button>("ScoreSheetOpen").Press();
    EXPECT_FLOAT_EQ(sound.GetMasterVolume(), 0.2f);
    EXPECT_EQ(runner.GetClock().GetTimeScale(), 0.0f);
    Sheet().Resume();
    EXPECT_FLOAT_EQ(sound.GetMasterVolume(), 0.8f);
    EXPECT_EQ(runner.GetClock().GetTimeScale(), 1.0f);
    // Closing a closed sheet changes nothing either.
    Sheet().Resume();
    EXPECT_FLOAT_EQ(sound.GetMasterVolume(), 0.8f);
}

TEST_F(PanelsAcrossScenesTest, ASceneChangeStartsAtFullSpeedAndTheStartVolumeWhateverWasOpen) {
    const float start = runner.GetSound().GetMasterVolume();
    Load();
    RunFrames(2);
    Sheet().Pause();
    ASSERT_EQ(runner.GetClock().GetTimeScale(), 0.0f);
    ASSERT_LT(runner.GetSound().GetMasterVolume(), start);
    ASSERT_TRUE(runner.LoadScene(SceneIndex::Win));
    EXPECT_EQ(runner.GetClock().GetTimeScale(), 1.0f);
    EXPECT_FLOAT_EQ(runner.GetSound().GetMasterVolume(), start);
}

TEST_F(PanelsAcrossScenesTest, APressOnAButtonUnderTheSheetsBlockerReachesTheBlocker) {
    Load();
    RunFrames(2);
    BankLog banks;
    PlayerInput input(runner, banks);
    Button& roll = ComponentOf<Button>("Roll");
    ASSERT_TRUE(roll.IsInteractable());
    Sheet().Pause();
    EXPECT_FALSE(input.Press(roll));
    EXPECT_FALSE(gm->GetActiveRoll());
    Sheet().Resume();
    EXPECT_TRUE(input.Press(roll));
    EXPECT_TRUE(gm->GetActiveRoll());
}

}  // namespace
}  // namespace scene_test
