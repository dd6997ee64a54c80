// The game scene's authored animations and effects, played as the match plays them: the turn
// announcement, the wall's fade, the third-throw prompt and the five-of-a-kind celebration.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "authoring/WorldLayout.h"
#include "match/WallIcons.h"
#include "platform/AnimationPlayer.h"
#include "platform/Image.h"
#include "platform/TextLabel.h"
#include "rules/PlayersLogic.h"
#include "scenes/GameSceneFixture.h"

namespace scene_test {
namespace {

// The tests load the whole game scene, start one authored state or sequence, and look at labels,
// images and particles at chosen moments. Each calls Restart straight after starting its
// animation, with no frame in between, so elapsed counts from the animation's own beginning.
// RunUntil then moves the scene on to a moment given on that count, and moments must therefore be
// asked for in rising order.
class AuthoredAnimationTest : public GameSceneFixture {
protected:
    void SetUp() override {
        Load();
        RunFrames(1);
        players = gm->GetObject().GetComponent<PlayersLogic>();
    }

    // Runs frames until that much game time has passed since the last call to Restart.
    void RunUntil(double seconds) {
        // Half a frame of tolerance stops at the frame nearest the wanted time. Without it, a sum
        // of frames that falls a rounding error short would cost one frame too many. A time
        // already reached runs nothing.
        while (elapsed + Frame / 2 < seconds) {
            runner.RunFrame(Frame);
            elapsed += Frame;
        }
    }
    // Only the count goes back to 0; whatever is playing carries on undisturbed.
    void Restart() { elapsed = 0.0; }

    std::size_t LiveParticles() const { return runner.GetAnimation().GetParticles().size(); }

    PlayersLogic* players = nullptr;
    double elapsed = 0.0;
};

TEST_F(AuthoredAnimationTest, TheAnnouncementGrowsInHoldsAndHasFadedWhenItIsHidden) {
    TextLabel& name = *players->nextPlayerName;
    name.GetObject().SetActive(true);
    players->nameFade->Play("PlayerNextTurn");
    Restart();
    struct Sample {
        double at;
        int minAlpha;
        int maxAlpha;
    };
    // The wide bounds at 0.2 and 3.2 s only require the fade to be under way, neither at its start
    // nor at its end, which leaves the exact curve free to change. The hold and the end are exact.
    for (const Sample& s :
         {Sample{0.2, 40, 215}, Sample{1.0, 255, 255}, Sample{3.2, 40, 215}, Sample{3.45, 0, 0}}) {
        RunUntil(s.at);
        EXPECT_GE(name.color.a, s.minAlpha) << "at " << s.at;
        EXPECT_LE(name.color.a, s.maxAlpha) << "at " << s.at;
        if (s.at == 1.0) {
            EXPECT_FLOAT_EQ(name.GetObject().GetLocalScale().x, WorldLabelScale);
        }
    }
}

TEST_F(AuthoredAnimationTest, TheWallDimsForItsResetAtOneSecondAndComesBackFull) {
    // A disabled player stands still even after Play, so it has to be enabled for the fade to
    // move.
    players->iconFade->SetEnabled(true);
    players->iconFade->Play("WallgridFade");
    Restart();
    struct Sample {
        double at;
        int minAlpha;
        int maxAlpha;
    };
    for (const Sample& s : {Sample{1.0, 0, 80}, Sample{1.5, 255, 255}}) {
        RunUntil(s.at);
        // The icons and their value labels are indexed in the order of WallKeys, so i names the
        // same wall entry in both.
        for (std::size_t i = 0; i < WallKeys.size(); ++i) {
            const int icon = gm->wallIcons[i]->GetObject().GetComponent<Image>()->tint.a;
            const int value = gm->wallIconsTxt[i]->color.a;
            for (int alpha : {icon, value}) {
                EXPECT_GE(alpha, s.minAlpha) << WallKeys[i] << " at " << s.at;
                EXPECT_LE(alpha, s.maxAlpha) << WallKeys[i] << " at " << s.at;
            }
        }
    }
}

TEST_F(AuthoredAnimationTest, ThePromptsSpotlightPulsesWithItsSparklesThenGoesDark) {
    gm->StartSequence(gm->SelectIconTime());
    Restart();
    // The sequence waits before it shows the prompt; sampling begins a little after that wait,
    // once the spotlight should be up.
    RunUntil(GameManager::WaitSelectIconTime + 0.1);
    const Image& glow = *Object("SpotGlow").GetComponent<Image>();
    // Each starts at the opposite end of the range, so the first sample replaces both.
    int dimmest = 255;
    int brightest = 0;
    while (elapsed < 4.4) {
        // This runs exactly one frame, so a single frame with the light off or without sparkles is
        // caught too.
        RunUntil(elapsed + Frame);
        dimmest = std::min<int>(dimmest, glow.tint.a);
        brightest = std::max<int>(brightest, glow.tint.a);
        ASSERT_TRUE(Object("Spot").IsActive());
        ASSERT_TRUE(Object("SpotGlow").IsActive());
        ASSERT_GT(LiveParticles(), 0u);
    }
    EXPECT_LT(dimmest, 120);
    EXPECT_GT(brightest, 240);

    // The gap between 4.4 and 5.05 s leaves the moment of hiding some room.
    RunUntil(5.05);
    EXPECT_FALSE(Object("Spot").IsActive());
    EXPECT_FALSE(Object("SpotGlow").IsActive());
    EXPECT_EQ(LiveParticles(), 0u) << "the sparkles go with their hidden grid";
}

TEST_F(AuthoredAnimationTest, TheFiveOfAKindTextSpringsUpAndTheSparksBurstAndFallAway) {
    gm->StartSequence(gm->QuinboTime());
    Restart();
    // One frame is enough: the burst has to be there at once, not build up.
    RunUntil(Frame);
    EXPECT_GE(LiveParticles(), 100u);
    SceneObject& text = Object("QuinboBurst");
    EXPECT_EQ(text.GetComponent<TextLabel>()->text, "QUINBO!");
    float largest = 0.0f;
    while (elapsed < 0.7) {
        RunUntil(elapsed + Frame);
        // The peak is gathered frame by frame because the overshoot may fall between any two fixed
        // moments.
        largest = std::max(largest, text.GetLocalScale().x);
    }
    EXPECT_GT(largest, 1.2f * WorldLabelScale) << "the text overshoots before it settles";
    RunUntil(1.0);
    EXPECT_FLOAT_EQ(text.GetLocalScale().x, WorldLabelScale);
    EXPECT_EQ(text.GetComponent<TextLabel>()->color.a, 255);
    RunUntil(4.0);
    EXPECT_EQ(LiveParticles(), 0u);
}

}  // namespace
}  // namespace scene_test
