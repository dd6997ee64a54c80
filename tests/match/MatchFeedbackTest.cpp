// The five-of-a-kind reaction: sound, shake, vibration, the celebration and the freeze, and what
// switching sound effects or vibration off leaves of it.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "dice/DicesLogic.h"
#include "match/GameManager.h"
#include "match/MatchScene.h"
#include "platform/Button.h"
#include "platform/PreferenceKeys.h"
#include "platform/Switch.h"
#include "platform/TextLabel.h"
#include "rules/DataManager.h"

namespace match_test {
namespace {

bool CelebrationShown(MatchScene& scene) {
    return scene.runner->FindObject("QuinboTextFx") != nullptr &&
           scene.runner->FindObject("QuinboParticlesFx") != nullptr;
}

// Five fives at rest after the first throw: the frame loop reads them in the next frame.
void ReadFiveOfAKind(MatchScene& scene) {
    scene.ShowThrow({5, 5, 5, 5, 5});
    scene.gm->SetActiveRoll(true);
    scene.RunFrames(1);
}

TEST(MatchFeedback, AFiveOfAKindFreezesTheFrameLoopForOneSecondAndCelebratesForSixAndAHalf) {
    MatchScene scene;
    scene.Load();
    scene.TakeEvents();
    ReadFiveOfAKind(scene);
    ASSERT_FALSE(scene.gm->GetActiveRoll());
    EXPECT_TRUE(scene.gm->GetDisableDiceClick());
    EXPECT_TRUE(CelebrationShown(scene));
    const std::vector<HostEvent> events = scene.TakeEvents();
    ASSERT_EQ(SoundsIn(events), (std::vector<std::string>{"quinboFull.mp3"}));
    EXPECT_EQ(events.front().leftVolume, 1.5f);
    EXPECT_EQ(events.front().rightVolume, -1.5f);
    EXPECT_EQ(VibrationsIn(events), 1);

    // Frozen, the loop leaves Bank as it was although a category is now chosen.
    scene.Tap("five");
    ASSERT_TRUE(scene.gm->CanBank());
    scene.RunSeconds(0.95);
    EXPECT_FALSE(scene.bank->IsInteractable());
    scene.RunSeconds(0.1);
    EXPECT_TRUE(scene.bank->IsInteractable());

    // A tap on a die during the celebration is ignored; the buttons follow their rules.
    Dice& die = *scene.gm->GetDices()[0];
    die.OnTap();
    EXPECT_FALSE(scene.dl->HasDicesOnMovement());
    scene.RunSeconds(6.35 - 1.05);
    EXPECT_TRUE(scene.gm->GetDisableDiceClick());
    EXPECT_TRUE(CelebrationShown(scene));
    scene.RunSeconds(0.2);
    EXPECT_FALSE(scene.gm->GetDisableDiceClick());
    EXPECT_EQ(scene.runner->FindObject("QuinboTextFx"), nullptr);
    EXPECT_EQ(scene.runner->FindObject("QuinboParticlesFx"), nullptr);
}

// The frame that ends the freeze marks it, so a throw read in the next frame is not celebrated;
// one read a frame later is.
TEST(MatchFeedback, NoSecondReactionInTheFirstFrameAfterTheFreeze) {
    MatchScene scene;
    scene.Load();
    ReadFiveOfAKind(scene);
    scene.TakeEvents();
    int frozenFrames = 0;
    do {
        scene.gm->SetActiveRoll(true);
        scene.RunFrames(1);
        ++frozenFrames;
    } while (scene.gm->GetActiveRoll() && frozenFrames < 200);
    EXPECT_NEAR(frozenFrames, 60, 1);
    EXPECT_TRUE(SoundsIn(scene.TakeEvents()).empty());

    scene.RunFrames(1);
    scene.gm->SetActiveRoll(true);
    scene.RunFrames(1);
    EXPECT_EQ(SoundsIn(scene.TakeEvents()), (std::vector<std::string>{"quinboFull.mp3"}));
}

TEST(MatchFeedback, AFiveOfAKindOnTheThirdThrowCelebratesAndPromptsInTheSameFrame) {
    MatchScene scene;
    scene.Load();
    scene.ShowThrow({2, 2, 2, 2, 2}, 3);
    scene.gm->SetActiveRoll(true);
    scene.RunFrames(1);
    EXPECT_TRUE(CelebrationShown(scene));
    scene.RunSeconds(2.05);
    EXPECT_TRUE(scene.wallGridVfx->IsActiveSelf());
}

// The celebration is the thrower's: it names them, and their bank ends it, so that the next
// player's turn is neither blocked nor labelled by it.
TEST(MatchFeedback, TheCelebrationNamesItsThrowerAndTheirBankEndsIt) {
    MatchScene scene;
    scene.store.SetString(DataManager::prefName[0], "Ada");
    scene.store.SetString(DataManager::prefName[1], "Bob");
    scene.Load();
    ReadFiveOfAKind(scene);
    SceneObject* thrower = scene.runner->FindObject(GameManager::ThrowerLabelName);
    ASSERT_NE(thrower, nullptr);
    EXPECT_EQ(thrower->GetComponent<TextLabel>()->text, "<smallcaps>Ada's</smallcaps>");

    scene.RunSeconds(1.1);
    scene.Tap("quinbo");
    scene.RunFrames(1);
    ASSERT_TRUE(scene.bank->Press());
    ASSERT_EQ(scene.gm->GetActivePlayer(), 1);
    EXPECT_FALSE(CelebrationShown(scene));
    EXPECT_FALSE(scene.gm->GetDisableDiceClick());
    EXPECT_EQ(scene.nextPlayerName->text, "<smallcaps>Bob's\nturn</smallcaps>");

    // Nothing of it comes back when its time would have run out.
    scene.RunSeconds(GameManager::WaitQuinboTimeDisplayed);
    EXPECT_FALSE(scene.gm->GetDisableDiceClick());
    EXPECT_FALSE(CelebrationShown(scene));
}

TEST(MatchFeedback, AFiveOfAKindAfterTheCategoryWasUsedWithNoScoreIsNotCelebrated) {
    MatchScene scene;
    scene.Load();
    scene.dm->EnterNewScore(0, "quinbo", "0");
    scene.TakeEvents();
    ReadFiveOfAKind(scene);
    EXPECT_FALSE(scene.gm->GetDisableDiceClick());
    EXPECT_FALSE(CelebrationShown(scene));
    EXPECT_TRUE(scene.TakeEvents().empty());
}

TEST(MatchFeedback, TheShakeJumpsSidewaysForAQuarterSecondAndEndsWhereItStarted) {
    MatchScene scene;
    scene.Load();
    scene.gm->QuinboHasBeenRole();
    int shakenFrames = 0;
    bool moved = false;
    while (scene.camera->GetLocalPosition() != CameraStart && shakenFrames < 100) {
        const Vec3 at = scene.camera->GetLocalPosition();
        EXPECT_LE(std::fabs(at.x), 0.4f);
        EXPECT_EQ(at.y, 0.0f);
        EXPECT_EQ(at.z, CameraStart.z);
        moved = moved || at.x != CameraStart.x;
        scene.RunFrames(1);
        ++shakenFrames;
    }
    EXPECT_TRUE(moved);
    EXPECT_NEAR(shakenFrames, 15, 1);
    scene.RunSeconds(0.5);
    EXPECT_EQ(scene.camera->GetLocalPosition(), CameraStart);
}

TEST(MatchFeedback, WithSoundEffectsOffNothingSoundsButTheRestHappens) {
    MatchScene scene;
    scene.store.SetInt(PrefKey::SfxOn, 0);
    scene.Load();
    scene.TakeEvents();
    ReadFiveOfAKind(scene);
    scene.Tap("five");
    scene.gm->PlaySound(scene.gm->xyBankFileId, 1.0f, 1.0f);
    const std::vector<HostEvent> events = scene.TakeEvents();
    EXPECT_TRUE(SoundsIn(events).empty());
    EXPECT_EQ(VibrationsIn(events), 1);
    EXPECT_TRUE(CelebrationShown(scene));
    EXPECT_TRUE(scene.gm->GetDisableDiceClick());
    EXPECT_NE(scene.camera->GetLocalPosition(), CameraStart);
    scene.RunSeconds(0.5);
    EXPECT_FALSE(scene.bank->IsInteractable());
}

TEST(MatchFeedback, VibrationFollowsTheStoredSettingAndSwitchingItOnVibratesOnce) {
    MatchScene scene;
    scene.store.SetInt(PrefKey::VibrateOn, 0);
    scene.Load();
    scene.TakeEvents();
    ReadFiveOfAKind(scene);
    EXPECT_EQ(VibrationsIn(scene.TakeEvents()), 0);

    ASSERT_TRUE(scene.vibrate->Flip(true));
    EXPECT_EQ(scene.store.GetInt(PrefKey::VibrateOn), 1);
    EXPECT_EQ(VibrationsIn(scene.TakeEvents()), 1);
    ASSERT_TRUE(scene.vibrate->Flip(false));
    EXPECT_EQ(scene.store.GetInt(PrefKey::VibrateOn), 0);
    EXPECT_EQ(VibrationsIn(scene.TakeEvents()), 0);
}

}  // namespace
}  // namespace match_test
