// Leaving a match for the menu through the authored panel: opening and closing it pause and
// resume the match in pairs, and leaving asks for the menu, restores time and sound, and writes
// nothing of the abandoned match.
#include <gtest/gtest.h>

#include <string_view>
#include <vector>

#include "app/loop/PlayerInput.h"
#include "app/observers/BankLog.h"
#include "host/input/TextInputEvent.h"
#include "menu/QuitToMenu.h"
#include "platform/Button.h"
#include "platform/Clock.h"
#include "platform/PreferenceKeys.h"
#include "platform/SoundPlayer.h"
#include "scenes/GameSceneFixture.h"
#include "scenes/LevelLoader.h"

namespace scene_test {
namespace {

constexpr float StartVolume = 0.8f;

class QuitToMenuTest : public GameSceneFixture {
protected:
    void SetUp() override {
        // Left over from an earlier match; leaving this one must not touch them.
        store.SetInt(PrefKey::HighScore, 250);
        store.SetString(PrefKey::WinnerName, "Earlier");
        store.SetInt(PrefKey::WinnerScore, 250);
        store.SetInt(PrefKey::NbLives, 3);
        Load();
        RunFrames(2);
        runner.GetSound().SetMasterVolume(StartVolume);
    }

    bool Press(std::string_view name) { return ComponentOf<Button>(name).Press(); }
    float Volume() { return runner.GetSound().GetMasterVolume(); }
    float TimeScale() { return runner.GetClock().GetTimeScale(); }
    SceneObject& Panel() { return *gm->GetObject().GetComponent<QuitToMenu>()->quitToMenuImage; }
    SceneObject& Blocker() { return *gm->scoreSheetBlocker; }
};

TEST_F(QuitToMenuTest, ThePanelLivesOnTheControllerObjectAndStartsHidden) {
    ASSERT_NE(gm->GetObject().GetComponent<QuitToMenu>(), nullptr);
    EXPECT_EQ(&Panel(), &Object("QuitToMenuImage"));
    EXPECT_FALSE(Panel().IsActive());
    EXPECT_FALSE(Blocker().IsActive());
}

TEST_F(QuitToMenuTest, OpeningPausesTheMatchAndNoResumesIt) {
    ASSERT_TRUE(Press("QuitToMenuOpen"));
    EXPECT_TRUE(Blocker().IsActive());
    EXPECT_TRUE(Panel().IsActive());
    EXPECT_EQ(TimeScale(), 0.0f);
    EXPECT_FLOAT_EQ(Volume(), StartVolume * 0.25f);
    const double frozen = runner.GetClock().GetTime();
    RunFrames(30);
    EXPECT_EQ(runner.GetClock().GetTime(), frozen);

    ASSERT_TRUE(Press("QuitToMenuNo"));
    EXPECT_FALSE(Blocker().IsActive());
    EXPECT_FALSE(Panel().IsActive());
    EXPECT_EQ(TimeScale(), 1.0f);
    EXPECT_FLOAT_EQ(Volume(), StartVolume);
    EXPECT_TRUE(runner.GetRequestedLoads().empty());
}

TEST_F(QuitToMenuTest, BackClosesThePanelOrTheScoreSheetAsTheirCloseControlsDo) {
    BankLog banks;
    PlayerInput input(runner, banks);
    for (std::string_view open : {"QuitToMenuOpen", "ScoreSheetOpen"}) {
        SCOPED_TRACE(open);
        ASSERT_TRUE(Press(open));
        ASSERT_EQ(TimeScale(), 0.0f);
        input.Key({TextInputEvent::Kind::Back, {}});
        EXPECT_FALSE(Blocker().IsActive());
        EXPECT_FALSE(Panel().IsActive());
        EXPECT_FALSE(gm->scoreSheetOverlay->IsActive());
        EXPECT_EQ(TimeScale(), 1.0f);
        EXPECT_FLOAT_EQ(Volume(), StartVolume);
    }
    // Back stays in the match: it never answers yes.
    EXPECT_TRUE(runner.GetRequestedLoads().empty());
}

TEST_F(QuitToMenuTest, YesAsksForTheMenuRestoresTimeAndSoundAndWritesNothing) {
    ASSERT_TRUE(Press("QuitToMenuOpen"));
    ASSERT_TRUE(Press("QuitToMenuYes"));
    EXPECT_EQ(runner.GetRequestedLoads(), (std::vector<int>{SceneIndex::Menu}));
    EXPECT_EQ(TimeScale(), 1.0f);
    EXPECT_FLOAT_EQ(Volume(), StartVolume);
    // The panel stays until the menu replaces the scene, under the loading screen.
    EXPECT_TRUE(Panel().IsActive());
    EXPECT_TRUE(Blocker().IsActive());
    LevelLoader& loader = *gm->GetObject().GetComponent<LevelLoader>();
    EXPECT_TRUE(loader.loadingScreen->IsActive());
    EXPECT_TRUE(loader.rulesBlocker->IsActive());

    EXPECT_EQ(store.GetInt(PrefKey::HighScore), 250);
    EXPECT_EQ(store.GetString(PrefKey::WinnerName), "Earlier");
    EXPECT_EQ(store.GetInt(PrefKey::WinnerScore), 250);
    EXPECT_EQ(store.GetInt(PrefKey::NbLives), 3);
}

}  // namespace
}  // namespace scene_test
