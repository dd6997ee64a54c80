// The authored splash: the start-up scene brings a first run's preferences to their first values,
// and opens the menu 4.0 seconds of game time after it starts, whatever the frame length.
#include <gtest/gtest.h>

#include <vector>

#include "platform/Clock.h"
#include "platform/PreferenceKeys.h"
#include "rules/DataManager.h"
#include "scenes/GameSceneFixture.h"
#include "scenes/LevelLoader.h"
#include "scenes/SplashScreen.h"

namespace scene_test {
namespace {

class SplashSceneTest : public GameSceneFixture {
protected:
    // Loads the splash and runs its first frame, in which it begins; returns the time it began at.
    double Start(float frame) {
        EXPECT_TRUE(runner.LoadScene(SceneIndex::Splash));
        runner.RunFrame(frame);
        return runner.GetClock().GetTime();
    }

    LevelLoader& Loader() { return ComponentOf<LevelLoader>("SplashScreen"); }
};

TEST_F(SplashSceneTest, IsTheStartUpSceneWithTheRecordsThatWriteTheFirstRunValues) {
    ASSERT_TRUE(runner.HasScene(SceneIndex::Splash));
    ASSERT_TRUE(runner.LoadScene(SceneIndex::Splash));
    EXPECT_NE(runner.FindObject("DataManager")->GetComponent<DataManager>(), nullptr);
    EXPECT_EQ(store.GetInt(PrefKey::NbPlayers), 2);
    EXPECT_EQ(store.GetString(PrefKey::PlayerOneName), "Name 1");
    // The splash logic shares its object with the loader that it leaves through.
    EXPECT_NE(Object("SplashScreen").GetComponent<SplashScreen>(), nullptr);
    EXPECT_FALSE(Loader().loadingScreen->IsActive());
    EXPECT_FALSE(Loader().rulesBlocker->IsActive());
}

// A first run's values land all together, in one write: a start killed while they are written
// leaves none of them or all, and a first run does not pay a write (its journal and syncs) for
// each.
TEST_F(SplashSceneTest, AFirstRunsValuesLandAllTogether) {
    std::vector<int> landedWith;
    store.onLanded = [&] {
        int present = 0;
        for (const Preference& preference : AllPreferences) {
            present += preference.hasFirstRun && store.HasKey(preference.key) ? 1 : 0;
        }
        landedWith.push_back(present);
    };
    int firstRunValues = 0;
    for (const Preference& preference : AllPreferences) {
        firstRunValues += preference.hasFirstRun ? 1 : 0;
    }
    ASSERT_TRUE(runner.LoadScene(SceneIndex::Splash));
    EXPECT_EQ(landedWith, std::vector<int>{firstRunValues});
}

class SplashTiming : public SplashSceneTest, public testing::WithParamInterface<float> {};

TEST_P(SplashTiming, OpensTheMenuInTheFirstFrameThatReachesFourSecondsAndNotBefore) {
    const float frame = GetParam();
    const double began = Start(frame);
    while (runner.GetClock().GetTime() + frame - began < SplashScreen::SplashSeconds - 1e-6) {
        runner.RunFrame(frame);
        ASSERT_TRUE(runner.GetRequestedLoads().empty())
            << "after " << runner.GetClock().GetTime() - began << " s";
    }
    runner.RunFrame(frame);
    EXPECT_GE(runner.GetClock().GetTime() - began, 4.0 - 1e-6);
    EXPECT_EQ(runner.GetRequestedLoads(), (std::vector<int>{SceneIndex::Menu}));
    EXPECT_TRUE(Loader().loadingScreen->IsActive());

    // Asked once: the splash does not ask again while the menu loads.
    for (int i = 0; i < 5; ++i) {
        runner.RunFrame(frame);
    }
    EXPECT_EQ(runner.GetRequestedLoads(), (std::vector<int>{SceneIndex::Menu}));
}

// A fast device and a slow, uneven one (0.07 s does not divide 4 s).
INSTANTIATE_TEST_SUITE_P(FrameLengths, SplashTiming, testing::Values(1.0f / 60.0f, 0.07f),
                         [](const testing::TestParamInfo<float>& test) {
                             return "Frame" +
                                    std::to_string(static_cast<int>(test.param * 1000.0f + 0.5f)) +
                                    "ms";
                         });

TEST_F(SplashSceneTest, TheWaitIsGameTimeAndStandsStillWhileTheTimeScaleIsZero) {
    Start(Frame);
    runner.GetClock().SetTimeScale(0.0f);
    for (int i = 0; i < 600; ++i) {
        runner.RunFrame(Frame);
    }
    EXPECT_TRUE(runner.GetRequestedLoads().empty());
    runner.GetClock().SetTimeScale(1.0f);
    for (int i = 0; i < 241; ++i) {
        runner.RunFrame(Frame);
    }
    EXPECT_EQ(runner.GetRequestedLoads(), (std::vector<int>{SceneIndex::Menu}));
}

}  // namespace
}  // namespace scene_test
