// The whole game played unattended by the built-in player in the real binary, headless and
// seeded: splash, menu, a life spent on a match, the win scene, and the menu again.
#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <regex>
#include <string>
#include <vector>

#include "app/observers/JsonReader.h"
#include "support/QuinboRun.h"

namespace {

struct GameRun {
    quinbo_run::Outcome outcome;
    std::optional<JsonValue> dump;
    std::string error;
};

GameRun PlayFromTheSplash(const std::filesystem::path& folder, std::vector<std::string> extra) {
    std::vector<std::string> arguments{"--headless",   "--seed",  "5",
                                       "--autoplay",   "--prefs", "p.sqlite",
                                       "--dump-state", "out.json"};
    arguments.insert(arguments.end(), extra.begin(), extra.end());
    GameRun run;
    run.outcome = quinbo_run::Run(folder, arguments);
    if (Result<JsonValue> dump = JsonValue::Parse(quinbo_run::ReadFile(folder / "out.json"));
        dump.IsOk()) {
        run.dump = std::move(dump).Value();
    } else {
        run.error = dump.GetFault().message;
    }
    return run;
}

// The stored form of the local time that many minutes from now.
std::string LocalTimeIn(int minutes) {
    std::time_t when = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now() +
                                                            std::chrono::minutes(minutes));
    std::tm local{};
    localtime_r(&when, &local);
    char text[32];
    std::strftime(text, sizeof text, "%m/%d/%Y %H:%M:%S", &local);
    return text;
}

std::vector<long long> Loads(const JsonValue& dump) {
    std::vector<long long> loads;
    for (const JsonValue& load : dump["requestedLoads"].AsArray()) {
        loads.push_back(load.AsInt());
    }
    return loads;
}

TEST(WholeGameRun, AFirstRunSpendsALifeOnAMatchAndEndsBackAtTheMenu) {
    quinbo_run::TestFolder folder("whole-game-first-run");
    GameRun run = PlayFromTheSplash(folder.GetPath(), {});
    ASSERT_EQ(run.outcome.status, 0) << run.outcome.err;
    ASSERT_TRUE(run.dump) << run.error;
    const JsonValue& dump = *run.dump;

    EXPECT_EQ(dump["scene"].AsInt(), 1);
    EXPECT_EQ(Loads(dump), (std::vector<long long>{1, 2, 3, 1}));

    const JsonValue& prefs = dump["preferences"];
    EXPECT_EQ(prefs["nbLives"].AsInt(), 1);
    EXPECT_GT(prefs["WinnerScore"].AsInt(), 0);
    EXPECT_EQ(prefs["HighScore"].AsInt(), prefs["WinnerScore"].AsInt());
    EXPECT_FALSE(prefs["WinnerName"].AsString().empty());

    const JsonValue& menu = dump["menu"];
    ASSERT_EQ(menu.GetKind(), JsonValue::Kind::Object);
    EXPECT_EQ(menu["activeSpot"].AsString(), "Ten");
    EXPECT_EQ(menu["players"].AsInt(), prefs["nbPlayers"].AsInt());
    EXPECT_EQ(menu["skin"].AsInt(), prefs["currentDice"].AsInt());
    EXPECT_EQ(menu["carpet"].AsInt(), prefs["currentCarpet"].AsInt());
    const JsonValue& lives = menu["lives"];
    EXPECT_EQ(lives["hearts"].AsString(), "1");
    // The life spent fell to one, so the next one is due about half an hour later.
    EXPECT_TRUE(std::regex_match(lives["countdown"].AsString(), std::regex("00:2[0-9]:[0-5][0-9]")))
        << lives["countdown"].AsString();
    EXPECT_TRUE(lives["playShown"].AsBool());
    EXPECT_FALSE(lives["advertShown"].AsBool());
    EXPECT_EQ(menu["openPanels"].Size(), 0u);
    EXPECT_TRUE(dump["match"].IsNull());
    EXPECT_TRUE(dump["win"].IsNull());
}

TEST(WholeGameRun, WithNoLifeLeftTheAdvertPaysForTheMatch) {
    quinbo_run::TestFolder folder("whole-game-advert");
    // No life, and the next one not due for an hour.
    GameRun run = PlayFromTheSplash(
        folder.GetPath(),
        {"--set", "nbLives=0", "--set", "SavedDate=" + LocalTimeIn(60), "--set", "nbPlayers=1"});
    ASSERT_EQ(run.outcome.status, 0) << run.outcome.err;
    ASSERT_TRUE(run.dump) << run.error;
    const JsonValue& dump = *run.dump;
    EXPECT_EQ(Loads(dump), (std::vector<long long>{1, 2, 3, 1}));
    EXPECT_EQ(dump["preferences"]["nbLives"].AsInt(), 0);
    const JsonValue& lives = dump["menu"]["lives"];
    EXPECT_EQ(lives["hearts"].AsString(), "0");
    // Still counting toward the date stored before the advert paid.
    EXPECT_TRUE(std::regex_match(lives["countdown"].AsString(), std::regex("00:5[0-9]:[0-5][0-9]")))
        << lives["countdown"].AsString();
    EXPECT_FALSE(lives["playShown"].AsBool());
    EXPECT_TRUE(lives["advertShown"].AsBool());
}

}  // namespace
