// The category wall: which taps select, how the selection moves and clears, and the third-throw
// prompt with its cancellation.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dice/DicesLogic.h"
#include "match/GameManager.h"
#include "match/MatchScene.h"
#include "match/WallIcons.h"
#include "platform/AnimationPlayer.h"
#include "platform/Button.h"
#include "platform/Image.h"
#include "platform/TextLabel.h"

namespace match_test {
namespace {

constexpr Color OpaqueWhite{255, 255, 255, 255};

const Image& IconImage(MatchScene& scene, std::string_view key) {
    return *scene.Icon(key).GetObject().GetComponent<Image>();
}

// The dice hold three sixes, so a tap that got through would show 18 on the six icon, and a
// wrongly accepted one can't pass for a refusal.
TEST(WallSelection, TapsBeforeTheFirstThrowOnAUsedIconOrDuringAThrowChangeNothingSilently) {
    struct Refusal {
        const char* why;
        int rollCount;
        bool used;
        bool rolling;
    };
    // Each row gives one reason for a refusal and leaves the others out, so that no other reason
    // can hide a missing check.
    const Refusal refusals[] = {{"before the first throw", 0, false, false},
                                {"on a used icon", 1, true, false},
                                {"during a throw", 2, false, true},
                                {"on the bonus icon", 1, false, false}};
    for (const Refusal& refusal : refusals) {
        SCOPED_TRACE(refusal.why);
        MatchScene scene;
        scene.Load();
        const std::string key = std::string(refusal.why) == "on the bonus icon" ? "bonus" : "six";
        scene.ShowThrow({6, 6, 6, 2, 1}, refusal.rollCount);
        scene.Icon(key).SetAchieved(refusal.used);
        scene.gm->SetActiveRoll(refusal.rolling);
        // Taken after the used and rolling flags are set, as these may change the picture
        // themselves; what differs later is then the tap's doing.
        const std::string sprite = IconImage(scene, key).sprite.name;
        scene.TakeEvents();

        scene.Tap(key);
        EXPECT_EQ(scene.gm->GetSelectedWallIconName(), "");
        EXPECT_EQ(scene.gm->GetSelectedWallIcon(), nullptr);
        EXPECT_EQ(IconImage(scene, key).sprite.name, sprite);
        EXPECT_EQ(scene.IconLabel(key).text, "");
        EXPECT_FALSE(scene.wallIconFx->IsActiveSelf());
        EXPECT_TRUE(SoundsIn(scene.TakeEvents()).empty());
    }
}

TEST(WallSelection, ATapSelectsAndASecondTapMovesTheSelectionAndTheHighlight) {
    MatchScene scene;
    scene.Load();
    // These dice make a difference between the categories tapped below: three gives 3 * 3 = 9,
    // full house 25 and five of a kind 0.
    scene.ShowThrow({3, 3, 3, 2, 2});
    scene.TakeEvents();

    scene.Tap("three");
    EXPECT_EQ(scene.gm->GetSelectedWallIconName(), "three");
    EXPECT_EQ(scene.gm->GetSelectedWallIcon(), &scene.Icon("three").GetObject());
    EXPECT_EQ(IconImage(scene, "three").sprite.name, "white");
    EXPECT_EQ(IconImage(scene, "three").tint, OpaqueWhite);
    EXPECT_EQ(scene.IconLabel("three").text, "9");
    EXPECT_TRUE(scene.wallIconFx->IsActiveSelf());
    EXPECT_EQ(scene.wallIconFx->GetPosition(), scene.Icon("three").GetObject().GetPosition());
    EXPECT_EQ(scene.wallIconFx->GetLocalScale(), (Vec3{5, 5, 5}));

    // There is at most one selection. The icon left behind must go back to blue with a blank
    // label, or the wall would show two choices at once.
    scene.Tap("fullhouse");
    EXPECT_EQ(scene.gm->GetSelectedWallIconName(), "fullhouse");
    EXPECT_EQ(IconImage(scene, "three").sprite.name, "blue");
    EXPECT_EQ(scene.IconLabel("three").text, "");
    EXPECT_EQ(IconImage(scene, "fullhouse").sprite.name, "white");
    EXPECT_EQ(scene.IconLabel("fullhouse").text, "25");
    EXPECT_EQ(scene.wallIconFx->GetPosition(), scene.Icon("fullhouse").GetObject().GetPosition());

    // Tapping the chosen icon again keeps it chosen; a tap doesn't switch it off.
    scene.Tap("fullhouse");
    EXPECT_EQ(scene.gm->GetSelectedWallIconName(), "fullhouse");
    EXPECT_EQ(IconImage(scene, "fullhouse").sprite.name, "white");

    // The five-of-a-kind icon is twice as wide, and so is its highlight.
    scene.Tap("quinbo");
    // A category the dice don't meet can be chosen all the same, and shows the 0 it would bank.
    EXPECT_EQ(scene.IconLabel("quinbo").text, "0");
    EXPECT_EQ(scene.wallIconFx->GetLocalScale(), (Vec3{10, 5, 5}));
    // Four taps were accepted, the repeated one included, and each made its click.
    EXPECT_EQ(SoundsIn(scene.TakeEvents()), std::vector<std::string>(4, "clicDice.mp3"));
}

TEST(WallSelection, RollClearsTheSelectionBeforeTheThrow) {
    MatchScene scene;
    scene.Load();
    ASSERT_TRUE(scene.roll->Press());
    // A real throw is needed here, since a category can't be chosen before the first one. The time
    // limit of 20 seconds keeps dice that won't settle from hanging the test.
    ASSERT_TRUE(scene.RunUntil([&] { return !scene.gm->GetActiveRoll(); }, 20.0));
    scene.RunFrames(1);
    scene.Tap("chance");
    ASSERT_EQ(scene.gm->GetSelectedWallIconName(), "chance");

    ASSERT_TRUE(scene.roll->Press());
    // No frame has run since the press, so the selection is cleared by the press itself and not by
    // the throw that follows. A choice made for the old dice must not be banked with the new ones.
    EXPECT_EQ(scene.gm->GetSelectedWallIconName(), "");
    EXPECT_EQ(scene.gm->GetSelectedWallIcon(), nullptr);
    EXPECT_EQ(IconImage(scene, "chance").sprite.name, "blue");
    EXPECT_EQ(scene.IconLabel("chance").text, "");
    EXPECT_FALSE(scene.wallIconFx->IsActiveSelf());
}

// The third throw comes to rest in the frame after SetActiveRoll, the dice lying as shown.
void ReadThirdThrow(MatchScene& scene) {
    // The 3 is the throw count: the prompt belongs to the third throw, after which the player can
    // only choose.
    scene.ShowThrow({1, 3, 3, 5, 6}, 3);
    scene.gm->SetActiveRoll(true);
    scene.RunFrames(1);
    // An ASSERT needs a function that returns void, and on failure it leaves this helper, not the
    // test that called it.
    ASSERT_FALSE(scene.gm->GetActiveRoll());
}

TEST(WallPrompt, AChoiceWithinTwoSecondsOfTheThirdThrowCancelsThePrompt) {
    MatchScene scene;
    scene.Load();
    ReadThirdThrow(scene);
    // The prompt starts 2 seconds after the throw is read, so 1.9 is still in time to stop it.
    scene.RunSeconds(1.9);
    scene.Tap("small");
    // Runs to 7.9 seconds, well past the 5.5 at which a prompt would have ended. The play count
    // then shows that the spotlight did not play in between either, which its state at the end
    // could not.
    scene.RunSeconds(6.0);
    EXPECT_EQ(scene.spotlight->GetPlayCount(), 0);
    EXPECT_FALSE(scene.wallGridVfx->IsActiveSelf());
    EXPECT_FALSE(scene.wallGridParticleVfx->IsActiveSelf());
}

TEST(WallPrompt, OnceTheGridShowsThePromptPlaysToItsEndAtFiveAndAHalfSeconds) {
    struct Step {
        double at;
        bool grid;
        bool particles;
        const char* spotlight;
    };
    // The times lie on either side of each change: the grid, particles and first spotlight come at
    // 2 seconds, the second spotlight at 4.5, and the grid goes at 5.5. The particles stop
    // somewhere between 4.55 and 5.05.
    const Step steps[] = {{1.95, false, false, ""},
                          {2.05, true, true, "spotLightBank1"},
                          {4.45, true, true, "spotLightBank1"},
                          {4.55, true, true, "spotLightBank2"},
                          {5.05, true, false, "spotLightBank2"},
                          {5.45, true, false, "spotLightBank2"},
                          {5.55, false, false, "spotLightBank2"}};
    MatchScene scene;
    scene.Load();
    ReadThirdThrow(scene);
    const double start = scene.Now();
    for (const Step& step : steps) {
        SCOPED_TRACE(step.at);
        // Runs up to a time counted from the start instead of adding up waits, so whole frames
        // that overshoot a little don't push the later steps out of their narrow margins.
        scene.RunSeconds(start + step.at - scene.Now());
        // The first step past 3 seconds is 4.45, so the choice is made while the prompt is
        // running. The null check keeps the later steps from tapping again.
        if (step.at > 3.0 && scene.gm->GetSelectedWallIcon() == nullptr) {
            scene.Tap("large");
        }
        EXPECT_EQ(scene.wallGridVfx->IsActiveSelf(), step.grid);
        EXPECT_EQ(scene.wallGridParticleVfx->IsActiveSelf(), step.particles);
        EXPECT_EQ(scene.spotlight->GetPlayingState(), step.spotlight);
    }
    // The choice came too late to stop the prompt, but it still counts and outlasts it.
    EXPECT_EQ(scene.gm->GetSelectedWallIconName(), "large");
}

}  // namespace
}  // namespace match_test
