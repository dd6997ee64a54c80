// The desktop's house advert on a real scene runner: its countdown on real time, the close
// control, the refusals, and results that only ever arrive in a later frame.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "host/adverts/AdvertPanelLayout.h"
#include "host/scene/SceneRunner.h"
#include "platform/Clock.h"
#include "support/MemoryStore.h"

namespace {

constexpr float FrameSeconds = 0.25f;
constexpr ScreenSize Screen{1080, 1920};

class HouseAdvertTest : public testing::Test {
protected:
    HouseAdvert& Advert() { return runner.GetHouseAdvert(); }

    // Shows the advert from inside a frame's hooks, as the game does; the results are noted with
    // the frame that they arrived in.
    void Show(std::string_view placement = HouseAdvert::Placement) {
        Advert().Show(placement, [this](ShowResult result) {
            results.push_back({result, runner.GetClock().GetFrameCount()});
        });
    }

    void Frame() { runner.RunFrame(FrameSeconds); }
    long long FrameCount() { return runner.GetClock().GetFrameCount(); }

    struct Arrival {
        ShowResult result;
        long long frame;
        friend bool operator==(const Arrival&, const Arrival&) = default;
    };

    MemoryStore store;
    SceneRunner runner{store, 1};
    std::vector<Arrival> results;
};

TEST_F(HouseAdvertTest, WatchedToTheEndOnRealTimeItReportsFinishedTheFrameAfterItCloses) {
    Advert().Initialize("5012345", false);
    ASSERT_TRUE(Advert().IsReady("rewardedVideo"));
    Show();
    EXPECT_TRUE(Advert().IsShowing());
    EXPECT_FALSE(Advert().IsReady("rewardedVideo"));
    EXPECT_EQ(Advert().GetCountdownNumber(), 5);
    // The game's clock may be stopped behind the panel; the advert does not care.
    runner.GetClock().SetTimeScale(0.0f);

    for (int i = 0; i < 19; ++i) {
        Frame();
    }
    EXPECT_TRUE(Advert().IsShowing());
    EXPECT_EQ(Advert().GetCountdownNumber(), 1);
    EXPECT_DOUBLE_EQ(Advert().GetSecondsLeft(), 0.25);
    Frame();
    EXPECT_FALSE(Advert().IsShowing());
    EXPECT_TRUE(results.empty());
    Frame();
    EXPECT_EQ(results, (std::vector<Arrival>{{ShowResult::Finished, FrameCount()}}));
    EXPECT_TRUE(Advert().IsReady("rewardedVideo"));
}

TEST_F(HouseAdvertTest, TheCloseControlEndsItAsSkippedAndEveryOtherTapIsSwallowed) {
    Advert().Initialize("5012345", false);
    Show();
    Frame();
    const AdvertPanelLayout layout = AdvertPanelLayout::Of(Screen);
    EXPECT_TRUE(Advert().TapAt(layout.card.Center(), Screen));
    EXPECT_TRUE(Advert().TapAt({1.0f, 1.0f}, Screen));
    EXPECT_TRUE(Advert().IsShowing());

    EXPECT_TRUE(Advert().TapAt(layout.close.Center(), Screen));
    EXPECT_FALSE(Advert().IsShowing());
    EXPECT_TRUE(results.empty());
    // Once closed, the panel takes no more taps.
    EXPECT_FALSE(Advert().TapAt(layout.close.Center(), Screen));
    Frame();
    EXPECT_EQ(results, (std::vector<Arrival>{{ShowResult::Skipped, FrameCount()}}));
    Frame();
    EXPECT_EQ(results.size(), 1u);
}

TEST_F(HouseAdvertTest, ItFailsWhenNotInitialisedForAnUnknownPlacementOrWhileOneIsShowing) {
    Show();
    EXPECT_FALSE(Advert().IsShowing());
    Advert().Initialize("5012345", false);
    Show("interstitial");
    EXPECT_FALSE(Advert().IsShowing());
    EXPECT_TRUE(results.empty());
    Frame();
    EXPECT_EQ(results, (std::vector<Arrival>{{ShowResult::Failed, FrameCount()},
                                             {ShowResult::Failed, FrameCount()}}));

    results.clear();
    Show();
    Show();
    EXPECT_TRUE(Advert().IsShowing());
    EXPECT_TRUE(results.empty());
    Frame();
    EXPECT_EQ(results, (std::vector<Arrival>{{ShowResult::Failed, FrameCount()}}));
    EXPECT_TRUE(Advert().IsShowing());
    EXPECT_TRUE(Advert().Close());
    EXPECT_FALSE(Advert().Close());
    Frame();
    EXPECT_EQ(results.back(), (Arrival{ShowResult::Skipped, FrameCount()}));
}

}  // namespace
