// The rewarded advert seen from the lives panel: what the game asks of the service, and what each
// of the three results does to the count and the controls.
#include <gtest/gtest.h>

#include "BuildSettings.h"
#include "LivesPanel.h"

namespace {

// Drives a rewarded advert from the tap to its result. Each test gets its own panel through the
// base class, opens it with no life, and calls ShowRewardedAd. The test service keeps the callback
// until End hands it a result, and the test then reads the stored count, labels and controls.
class RewardedAdsTest : public testing::Test, protected LivesPanel {
protected:
    // No life left, and the next one due in ten minutes.
    void OpenWithNoLife() {
        // The date goes into the store before the panel opens, because its OnBegin runs inside
        // Open.
        StoreDueDateIn(10.0);
        Open(0);
        ASSERT_TRUE(AdvertShown());
        ASSERT_FALSE(PlayShown());
    }
};

TEST_F(RewardedAdsTest, EachMenuStartInitialisesTheServiceWithTheBuildsIdentifierAndTestModeOff) {
    OpenWithNoLife();
    EXPECT_EQ(adverts.initializations, 1);
    EXPECT_EQ(adverts.gameId, BuildSettings::AdvertsGameId);
    // The test service starts with this flag true, so false can only have come from the Initialize
    // call.
    EXPECT_FALSE(adverts.testMode);
}

TEST_F(RewardedAdsTest, WithNoAdvertReadyATapShowsNothingAndPaysNothing) {
    OpenWithNoLife();
    ads->ShowRewardedAd();
    EXPECT_EQ(adverts.askedFor, (std::vector<std::string>{"rewardedVideo"}));
    EXPECT_TRUE(adverts.shown.empty());
    EXPECT_EQ(StoredLives(), 0);
    EXPECT_TRUE(AdvertShown());
}

TEST_F(RewardedAdsTest, ASkippedOrFailedAdvertPaysNothingAndTheAdvertControlStays) {
    for (ShowResult result : {ShowResult::Skipped, ShowResult::Failed}) {
        // A fresh panel for each result keeps the first advert from affecting the second.
        LivesPanel panel;
        panel.StoreDueDateIn(10.0);
        panel.Open(0);
        panel.adverts.ready = true;
        panel.ads->ShowRewardedAd();
        ASSERT_EQ(panel.adverts.shown, (std::vector<std::string>{"rewardedVideo"}));
        panel.adverts.End(result);
        EXPECT_EQ(panel.StoredLives(), 0);
        EXPECT_EQ(panel.Heart(), "0");
        EXPECT_TRUE(panel.AdvertShown());
        EXPECT_FALSE(panel.PlayShown());
        // No frame has run and the clock has not moved, so the full ten minutes still show.
        EXPECT_EQ(panel.Timer(), "00:10:00");
    }
}

TEST_F(RewardedAdsTest, AFinishedAdvertAtNoLifePaysOneAndTheRunningCountdownComesBackAtItsTick) {
    OpenWithNoLife();
    adverts.ready = true;
    ads->ShowRewardedAd();
    adverts.End(ShowResult::Finished);
    EXPECT_EQ(StoredLives(), 1);
    EXPECT_EQ(Heart(), "1");
    // End calls back at once, so the changes are visible before any frame; the countdown text
    // stays empty until the next tick.
    EXPECT_EQ(Timer(), "");
    EXPECT_TRUE(PlayShown());
    EXPECT_FALSE(AdvertShown());

    // Four frames of a quarter second bring one tick. The paid life leaves the due date alone, so
    // 10:00 becomes 09:59.
    Wait(1.0);
    EXPECT_EQ(Timer(), "00:09:59");
    EXPECT_EQ(StoredLives(), 1);
}

TEST_F(RewardedAdsTest, AResultThatArrivesAfterTheMenuHasGoneReachesNobody) {
    OpenWithNoLife();
    adverts.ready = true;
    ads->ShowRewardedAd();
    runner.RegisterScene(2, [](SceneHost&) {});
    runner.LoadScene(2);
    // The callback outlives the menu because the service belongs to the fixture. Only the store is
    // read afterwards, as the life pointer refers to the scene that was replaced.
    adverts.End(ShowResult::Finished);
    EXPECT_EQ(StoredLives(), 0);
}

}  // namespace
