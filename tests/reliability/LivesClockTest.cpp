// The lives panel when the device's clock moves under it: put forward while a life is awaited,
// and, in the real game, the time zone changed or the clock set either way between two launches.
// The stored due date carries no zone, so each change moves the payment by the same amount.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/observers/JsonReader.h"
#include "lives/LivesPanel.h"
#include "support/DumpFile.h"
#include "support/QuinboRun.h"

namespace {

TEST(LivesClock, AClockPutForwardADayPaysTwoAtTheNextTicks) {
    for (int lives : {0, 1}) {
        SCOPED_TRACE(lives);
        LivesPanel panel;
        panel.StoreDueDateIn(10.0);
        panel.Open(lives);
        ASSERT_EQ(panel.Timer(), "00:10:00");
        panel.clock.now = panel.clock.now.AddMinutes(24 * 60);
        // The next tick finds the date a day behind and rests at zero; the one after pays.
        panel.Wait(1.0);
        EXPECT_EQ(panel.Timer(), "00:00:00");
        EXPECT_EQ(panel.StoredLives(), lives);
        panel.Wait(1.0);
        EXPECT_EQ(panel.StoredLives(), lives + 2);
        EXPECT_EQ(panel.Heart(), std::to_string(lives + 2));
        EXPECT_EQ(panel.Timer(), "");
        EXPECT_TRUE(panel.PlayShown());
    }
}

// The stored form of the UTC time that many minutes from now: the due date as a game in the
// zone UTC0 would have written it.
std::string UtcIn(int minutes) {
    const std::time_t when = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now() +
                                                                  std::chrono::minutes(minutes));
    std::tm utc{};
    gmtime_r(&when, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%m/%d/%Y %H:%M:%S", &utc);
    return text;
}

// Seconds of a countdown text "HH:MM:SS", or "Nd HH:MM:SS" with whole days; empty for any other
// text.
std::optional<int> CountdownSeconds(std::string text) {
    int days = 0;
    if (const std::size_t mark = text.find("d "); mark != std::string::npos) {
        if (mark == 0 || std::sscanf(text.c_str(), "%d", &days) != 1 || days < 1 ||
            std::to_string(days).size() != mark) {
            return std::nullopt;
        }
        text.erase(0, mark + 2);
    }
    int hours = 0;
    int minutes = 0;
    int seconds = 0;
    char end = 0;
    if (text.size() != 8 ||
        std::sscanf(text.c_str(), "%2d:%2d:%2d%c", &hours, &minutes, &seconds, &end) != 3) {
        return std::nullopt;
    }
    return days * 86400 + hours * 3600 + minutes * 60 + seconds;
}

// Checks the lives panel of a run's dump: the count shown and stored, and the countdown in seconds
// (-1 when none runs), allowing a slow start a minute.
void ExpectLives(const JsonValue& dump, int livesAfter, int countdownSeconds) {
    const JsonValue& lives = dump["menu"]["lives"];
    EXPECT_EQ(lives["hearts"].AsString(), std::to_string(livesAfter));
    EXPECT_EQ(dump["preferences"]["nbLives"].AsInt(), livesAfter);
    const std::string countdown = lives["countdown"].AsString();
    if (countdownSeconds < 0) {
        EXPECT_EQ(countdown, "");
        return;
    }
    const std::optional<int> seconds = CountdownSeconds(countdown);
    ASSERT_TRUE(seconds) << countdown;
    EXPECT_LE(*seconds, countdownSeconds) << countdown;
    EXPECT_GE(*seconds, countdownSeconds - 60) << countdown;
}

TEST(LivesClock, AZoneOrClockChangedBetweenLaunchesMovesThePaymentByAsMuch) {
    constexpr int Day = 24 * 60;
    struct Case {
        const char* name;
        // POSIX zone rules, so that no zone database is needed.
        const char* zone;
        // The due date, in minutes from now in UTC.
        int dueIn;
        int lives;
        int livesAfter;
        // The countdown shown, in seconds; -1 when none runs.
        int countdown;
    };
    const Case cases[] = {
        {"the same zone", "UTC0", 10, 0, 0, 10 * 60},
        {"nine hours east", "<+09>-9", 10, 0, 2, -1},
        {"half an hour east", "<+0030>-0:30", 10, 0, 1, 30 * 60},
        {"five hours west", "<-05>5", 10, 0, 0, (5 * 60 + 10) * 60},
        {"the clock set back two days", "UTC0", 2 * Day + 10, 0, 0, (2 * Day + 10) * 60},
        {"the clock put forward a day", "UTC0", -Day + 10, 1, 3, -1},
    };
    quinbo_run::TestFolder folder("lives-clock");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(folder.GetPath() / "p.sqlite");
        const quinbo_run::Outcome run =
            quinbo_run::Run(folder.GetPath(),
                            {"--headless", "--scene", "1", "--frames", "3", "--prefs", "p.sqlite",
                             "--set", "nbLives=" + std::to_string(c.lives), "--set",
                             "SavedDate=" + UtcIn(c.dueIn), "--dump-state", "out.json"},
                            {{"TZ", c.zone}});
        ASSERT_EQ(run.status, 0) << run.err;
        const JsonValue dump = ReadDump(folder.GetPath() / "out.json");
        ASSERT_FALSE(dump.IsNull());
        ExpectLives(dump, c.livesAfter, c.countdown);
    }
}

// libfaketime, from Debian's package of that name, sets the wall clock of one process.
constexpr const char* FakeTimeLibrary = "/usr/lib/x86_64-linux-gnu/faketime/libfaketime.so.1";

TEST(LivesClock, AClockPastTheYear2262ReadsAsItselfAndAClockPast9999AsTheLastDateStored) {
    struct Case {
        const char* name;
        const char* now;
        const char* due;
        int lives;
        int livesAfter;
        // The countdown shown, in seconds; -1 when none runs.
        int countdown;
    };
    const Case cases[] = {
        // Counted in 64-bit nanoseconds, such a clock read as 1677 and the wait as centuries.
        {"the year 2300", "@2300-01-01 12:00:00", "01/01/2300 12:10:00", 0, 0, 10 * 60},
        // The stored form holds four digits of year: the clock reads as the last second of 9999,
        // and a wait stored then stays readable.
        {"ten thousand years on", "+315569260000", "12/31/9999 23:00:00", 0, 2, -1},
    };
    if (!std::filesystem::exists(FakeTimeLibrary)) {
        GTEST_FAIL() << FakeTimeLibrary << " is missing: run scripts/setup.sh";
    }
    // The sanitizer runtime would insist on being loaded first.
    const char* sanitizer = std::getenv("ASAN_OPTIONS");
    const std::string asan =
        std::string(sanitizer != nullptr ? sanitizer : "") + ":verify_asan_link_order=0";
    quinbo_run::TestFolder folder("lives-far-clock");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(folder.GetPath() / "p.sqlite");
        std::vector<std::string> arguments{
            "--headless",   "--scene", "1",
            "--frames",     "3",       "--prefs",
            "p.sqlite",     "--set",   "nbLives=" + std::to_string(c.lives),
            "--dump-state", "out.json"};
        arguments.push_back("--set");
        arguments.push_back(std::string("SavedDate=") + c.due);
        const quinbo_run::Outcome run = quinbo_run::Run(folder.GetPath(), arguments,
                                                        {{"LD_PRELOAD", FakeTimeLibrary},
                                                         {"FAKETIME", c.now},
                                                         // Frames keep their own clock.
                                                         {"FAKETIME_DONT_FAKE_MONOTONIC", "1"},
                                                         {"TZ", "UTC0"},
                                                         {"ASAN_OPTIONS", asan}});
        ASSERT_EQ(run.status, 0) << run.err;
        const JsonValue dump = ReadDump(folder.GetPath() / "out.json");
        ASSERT_FALSE(dump.IsNull());
        ExpectLives(dump, c.livesAfter, c.countdown);
        // Whatever the clock, a date stored is one the game reads back.
        const JsonValue& saved = dump["preferences"]["SavedDate"];
        if (!saved.IsNull()) {
            EXPECT_TRUE(DateTimeExtension::ParseDate(saved.AsString())) << saved.AsString();
        }
        EXPECT_EQ(run.err.find("is not of the form"), std::string::npos) << run.err;
    }
}

}  // namespace
