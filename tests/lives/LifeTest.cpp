// The lives panel against a wall clock that the test sets: the countdown, the payments of one and
// two, the due date kept or renewed, and the panel's controls.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "LivesPanel.h"

namespace {

// Drives the lives panel through opening, waiting and starting a match, then reads back its texts,
// its controls and the stored count and date. The fixture is itself a LivesPanel, so tests call
// Open, Wait and StoreDueDateIn directly, while table tests make a fresh panel for each case to
// keep state from leaking between them. A due date has to be stored before Open, which acts on it
// at once. Wait moves the wall clock and runs the game, and the countdown compares that clock with
// the stored date.
class LifeTest : public testing::Test, protected LivesPanel {};

TEST_F(LifeTest, TwoDigitPadsEveryTextThatIsNotTwoCharactersLong) {
    EXPECT_EQ(Life::TwoDigit(0), "00");
    EXPECT_EQ(Life::TwoDigit(7), "07");
    EXPECT_EQ(Life::TwoDigit(12), "12");
    // One zero goes in front of any text whose length is not two, so three characters become four;
    // nothing is cut to two digits.
    EXPECT_EQ(Life::TwoDigit(123), "0123");
}

TEST_F(LifeTest, TheCountdownShowsHoursMinutesAndSecondsAfterTheWholeDaysLeft) {
    struct Case {
        double minutesAhead;
        const char* text;
    };
    constexpr double Day = 24 * 60.0;
    // Times are in minutes: 65 + 3 / 60 is 1 hour, 5 minutes and 3 seconds. The day prefix appears
    // from exactly one whole day, and three seconds short of three days still reads as 2d.
    const Case cases[] = {
        {65 + 3 / 60.0, "01:05:03"},     {29 + 59 / 60.0, "00:29:59"},
        {59 + 59 / 60.0, "00:59:59"},    {Day, "1d 00:00:00"},
        {Day + 2 * 60.0, "1d 02:00:00"}, {3 * Day - 3 / 60.0, "2d 23:59:57"},
        {3 * Day, "3d 00:00:00"},
    };
    for (const Case& c : cases) {
        LivesPanel panel;
        panel.StoreDueDateIn(c.minutesAhead);
        panel.Open(1);
        EXPECT_EQ(panel.Timer(), c.text) << c.minutesAhead << " minutes ahead";
        EXPECT_EQ(panel.StoredLives(), 1);
    }
}

TEST_F(LifeTest, AtOpeningAPassedDueDatePaysOneOrTwoAndRenewsTheDateOnlyAtACountOfOne) {
    struct Case {
        int lives;
        double minutesPast;
        int livesAfter;
        // The countdown toward a new due date, or empty when none runs.
        const char* timer;
    };
    // One life is paid from the due moment itself, and two once 60 minutes have passed: 59:59 past
    // gives one, 60:00 gives two. The payment adds to the count, so one life at 75 minutes becomes
    // three.
    const Case cases[] = {
        {0, 59 + 59 / 60.0, 1, "00:30:00"},
        {0, 60.0, 2, ""},
        {0, 45.0, 1, "00:30:00"},
        {0, 75.0, 2, ""},
        {1, 75.0, 3, ""},
        {1, 0.0, 2, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.lives << " lives, due " << c.minutesPast << " ago");
        LivesPanel panel;
        panel.StoreDueDateIn(-c.minutesPast);
        const std::string dueBefore = panel.StoredDate();
        panel.Open(c.lives);
        EXPECT_EQ(panel.StoredLives(), c.livesAfter);
        EXPECT_EQ(panel.Heart(), std::to_string(c.livesAfter));
        EXPECT_EQ(panel.Timer(), c.timer);
        EXPECT_TRUE(panel.PlayShown());
        EXPECT_FALSE(panel.AdvertShown());
        // A new wait runs from the moment of opening, not from the old due date. At 45 minutes
        // past, the timer shows a full 00:30:00 and the extra minutes are not credited. With two
        // or more lives the old date stays in the store.
        if (c.livesAfter == 1) {
            EXPECT_EQ(panel.StoredDate(),
                      DateTimeExtension::FormatDate(panel.clock.now.AddMinutes(30)));
        } else {
            EXPECT_EQ(panel.StoredDate(), dueBefore);
        }
    }
}

TEST_F(LifeTest, AMatchStartedAtTwoLeavesOneAndStartsAThirtyMinuteCountdown) {
    clock.now = clock.now.AddMinutes(0.5 / 60);  // half a second past a whole second
    Open(2);
    ASSERT_EQ(Timer(), AuthoredTimerText);
    life->TakeLife();
    EXPECT_EQ(StoredLives(), 1);
    EXPECT_EQ(Heart(), "1");
    // The clock stands at 14:07:09.5, so the date 30 minutes on is 14:37:09.5, and the stored form
    // drops the half second.
    EXPECT_EQ(StoredDate(), "03/05/2024 14:37:09");
    // From 14:07:09.5 to the stored 14:37:09 is 29 minutes 59.5 seconds, and the countdown shows
    // whole seconds only.
    EXPECT_EQ(Timer(), "00:29:59");
    // The controls change only with a payment; the same press opens the match.
    EXPECT_TRUE(PlayShown());
    EXPECT_FALSE(AdvertShown());

    Wait(1.0);
    EXPECT_EQ(Timer(), "00:29:58");
}

TEST_F(LifeTest, AMatchStartedAtOneKeepsTheDueDateAndTheCountdownGoesOnTowardIt) {
    StoreDueDateIn(10.0);
    const std::string due = StoredDate();
    Open(1);
    ASSERT_EQ(Timer(), "00:10:00");
    Wait(60.0);
    life->TakeLife();
    EXPECT_EQ(StoredLives(), 0);
    EXPECT_EQ(Heart(), "0");
    // Going from one life to none must not restart the wait: the minute already waited still
    // counts, leaving 10 - 1 = 9 minutes.
    EXPECT_EQ(StoredDate(), due);
    EXPECT_EQ(Timer(), "00:09:00");
    Wait(1.0);
    EXPECT_EQ(Timer(), "00:08:59");
    EXPECT_EQ(StoredDate(), due);
}

TEST_F(LifeTest, AMatchSpendsALifeFromTheCountStoredNowNotTheOneReadWhenThePanelOpened) {
    // Two copies of the game on one store: the other spends a life while this panel is open.
    Open(3);
    // The panel opened at 3, so working from its own reading would store 2. Reading the store
    // again gives 2 - 1 = 1, which also makes this the last life and calls for a due date.
    store.SetInt(PrefKey::NbLives, 2);
    bool spentInOneBatch = false;
    int landings = 0;
    // Hooked up after Open and SetInt, so only the writes of TakeLife are counted. Looking inside
    // the callback shows what the store holds at the moment of landing, which a check afterwards
    // could not tell.
    store.onLanded = [&] {
        ++landings;
        spentInOneBatch = store.GetInt(PrefKey::NbLives) == 1 && store.HasKey(PrefKey::SavedDate);
    };
    life->TakeLife();
    EXPECT_EQ(StoredLives(), 1);
    EXPECT_EQ(Heart(), "1");
    // The count and the due date of the last life land together.
    EXPECT_EQ(landings, 1);
    EXPECT_TRUE(spentInOneBatch);
}

TEST_F(LifeTest, TheCountdownIsWrittenOnceMoreAtTheDueDateAndThePaymentFollowsATickLater) {
    StoreDueDateIn(2 / 60.0);
    Open(0);
    EXPECT_EQ(Timer(), "00:00:02");
    EXPECT_FALSE(PlayShown());
    EXPECT_TRUE(AdvertShown());
    Wait(1.0);
    EXPECT_EQ(Timer(), "00:00:01");
    Wait(1.0);
    EXPECT_EQ(Timer(), "00:00:00");
    // Reaching zero does not pay in the same tick; the payment comes on the third second of a
    // two-second wait.
    EXPECT_EQ(StoredLives(), 0);
    Wait(1.0);
    EXPECT_EQ(StoredLives(), 1);
    EXPECT_EQ(Heart(), "1");
    EXPECT_TRUE(PlayShown());
    EXPECT_FALSE(AdvertShown());
    // The payment left one life, so the next wait has begun.
    EXPECT_EQ(Timer(), "00:30:00");
    // The new date counts from the payment, one second after the old due date, which is why the
    // timer starts at a full 30 minutes.
    EXPECT_EQ(StoredDate(), DateTimeExtension::FormatDate(clock.now.AddMinutes(30)));
}

TEST_F(LifeTest, AfterAPauseLongerThanTheWaitTheCountdownRestsAtZeroUntilThePayment) {
    StoreDueDateIn(10 / 60.0);
    Open(1);
    // A panel stops game time while the wall clock runs on past the due date.
    runner.GetClock().SetTimeScale(0.0f);
    // The countdown ticks on game time, so with the scale at zero it keeps its last text even
    // though the due date passed 170 seconds ago.
    Wait(3 * 60.0);
    EXPECT_EQ(Timer(), "00:00:10");
    EXPECT_EQ(StoredLives(), 1);
    runner.GetClock().SetTimeScale(1.0f);

    Wait(1.0);
    // The date is now 171 seconds past. The first tick shows zero in place of a negative time, and
    // the payment still waits for the next tick.
    EXPECT_EQ(Timer(), "00:00:00");
    EXPECT_EQ(StoredLives(), 1);
    Wait(1.0);
    EXPECT_EQ(StoredLives(), 2);
    // An empty text marks a countdown that ended with two lives, unlike the authored text that
    // stays when none ever ran.
    EXPECT_EQ(Timer(), "");
}

TEST_F(LifeTest, AClockSetBackTwoDaysShowsTheDaysLeftAndPaysAtTheStoredDate) {
    StoreDueDateIn(10.0);
    Open(1);
    // Two days back turns the 10 minutes left into 2 days and 10 minutes; the one-second wait then
    // takes off the last second.
    clock.now = clock.now.AddMinutes(-2 * 24 * 60);
    Wait(1.0);
    EXPECT_EQ(Timer(), "2d 00:09:59");
    EXPECT_EQ(StoredLives(), 1);

    // Together with the second already waited, this puts the clock one second past the due date.
    // Two ticks follow: one for the zero, one for the payment.
    clock.now = clock.now.AddMinutes(2 * 24 * 60 + 10);
    Wait(2.0);
    EXPECT_EQ(StoredLives(), 2);
}

TEST_F(LifeTest, WithTwoOrMoreLivesNoCountdownRunsAndTheTimerKeepsItsAuthoredText) {
    for (int lives : {2, 5}) {
        LivesPanel panel;
        // The date is two hours past, enough for a payment of two at a lower count, yet from two
        // lives up it is left unused.
        panel.StoreDueDateIn(-120.0);
        panel.Open(lives);
        panel.Wait(3.0);
        EXPECT_EQ(panel.Timer(), AuthoredTimerText);
        EXPECT_EQ(panel.StoredLives(), lives);
        EXPECT_EQ(panel.Heart(), std::to_string(lives));
        EXPECT_TRUE(panel.PlayShown());
        EXPECT_FALSE(panel.AdvertShown());
    }
}

TEST_F(LifeTest, AnAbsentOrUnreadableDueDateCountsAsNowAndIsLoggedWhenUnreadable) {
    struct Case {
        const char* stored;  // null: absent
        bool logged;
    };
    // The first unreadable text has the stored form with impossible values; the second has a real
    // date with the wrong separators.
    for (const Case& c : {Case{nullptr, false}, Case{"13/45/2024 99:00:00", true},
                          Case{"05.03.2024 14:07:09", true}}) {
        SCOPED_TRACE(c.stored != nullptr ? c.stored : "absent");
        LivesPanel panel;
        if (c.stored != nullptr) {
            panel.store.SetString(PrefKey::SavedDate, c.stored);
        }
        // Capture starts after the store is prepared and ends right after Open, so the log holds
        // only what opening the panel wrote.
        testing::internal::CaptureStderr();
        panel.Open(0);
        const std::string log = testing::internal::GetCapturedStderr();
        // Taking the date as now makes it just due, so an empty count is paid one life and a new
        // wait begins.
        EXPECT_EQ(panel.StoredLives(), 1);
        EXPECT_EQ(panel.StoredDate(),
                  DateTimeExtension::FormatDate(panel.clock.now.AddMinutes(30)));
        EXPECT_EQ(panel.Timer(), "00:30:00");
        if (c.logged) {
            EXPECT_NE(log.find(c.stored), std::string::npos) << log;
            // One newline means one message: the bad text is reported once, however often the
            // panel reads the date while opening.
            EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
        } else {
            EXPECT_EQ(log, "");
        }
    }
}

}  // namespace
