// A whole match for one player played by mouse clicks only, through the window's own event queue:
// each turn clicks Roll, a die to keep, a free icon of the wall and Bank, as a player would. The
// real binary runs it headless and seeded; the dumps show every click doing what it should, and
// the thirteenth bank ending the match with a request for the win scene.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>

#include "app/observers/JsonReader.h"
#include "support/DumpFile.h"
#include "support/QuinboRun.h"

namespace {

// The thirteen categories a player banks, each once, in the wall's order.
constexpr std::array<std::string_view, 13> Categories{
    "one",   "two",       "three", "four",  "five",   "six",   "brelan",
    "carre", "fullhouse", "small", "large", "chance", "quinbo"};
constexpr int WinSceneIndex = 3;

// One turn: throw, keep the first die, choose the category, bank. The waits let the dice come to
// rest and a kept die reach its stand; a click is handled in the frame after its line.
std::string Turn(int turn, std::string_view category) {
    std::string number = std::to_string(turn);
    return "click-object Roll\n"
           "wait 4\n"
           "click-object marbleWhite 0\n"
           "wait 1\n"
           "dump kept-" +
           number +
           ".json\n"
           "click-object " +
           std::string(category) +
           "\n"
           "wait 0.5\n"
           "click-object Bank\n"
           "frames 1\n";
}

// The window's size: the portrait default, and a landscape one where the screen layer is laid out
// differently from the camera's framing.
class MatchByClicks : public testing::TestWithParam<std::string> {
protected:
    JsonValue Dump(const std::string& name) { return ReadDump(folder.GetPath() / name); }

    quinbo_run::TestFolder folder{"match-by-clicks-" + GetParam()};
};

TEST_P(MatchByClicks, ThirteenTurnsOfClicksPlayAWholeMatchToTheWinScene) {
    std::string script;
    for (std::size_t turn = 0; turn < Categories.size(); ++turn) {
        // The next player's wall shows a second after a bank.
        script += Turn(static_cast<int>(turn), Categories[turn]) + "wait 1.5\n";
    }
    // The match before the win scene replaces it, and then the run ends with that scene loading.
    script.insert(script.rfind("wait 1.5"), "dump last-bank.json\n");
    std::ofstream(folder.GetPath() / "match.qscript") << script;
    quinbo_run::Outcome run = quinbo_run::Run(
        folder.GetPath(),
        {"--headless", "--scene", "2", "--seed", "3", "--script", "match.qscript", "--prefs",
         "prefs.sqlite", "--set", "nbPlayers=1", "--set", "currentDice=7", "--set", "VibrateOn=0",
         "--window", GetParam(), "--dump-state", "end.json"});
    ASSERT_EQ(run.status, 0) << run.err;

    for (std::size_t turn = 0; turn < Categories.size(); ++turn) {
        JsonValue kept = Dump("kept-" + std::to_string(turn) + ".json");
        EXPECT_EQ(kept["match"]["throwCount"].AsInt(), 1) << "turn " << turn;
        const std::vector<JsonValue>& dice = kept["match"]["dice"].AsArray();
        auto onStand = std::ranges::count_if(
            dice, [](const JsonValue& die) { return die["onStand"].AsBool(); });
        EXPECT_EQ(onStand, 1) << "turn " << turn;
        auto taken = std::ranges::count_if(kept["match"]["stands"].AsArray(),
                                           [](const JsonValue& s) { return s["taken"].AsBool(); });
        EXPECT_EQ(taken, 1) << "turn " << turn;
    }

    JsonValue end = Dump("end.json");
    const std::vector<JsonValue>& banks = end["banks"].AsArray();
    ASSERT_EQ(banks.size(), Categories.size());
    for (std::size_t turn = 0; turn < Categories.size(); ++turn) {
        EXPECT_EQ(banks[turn]["player"].AsInt(), 0);
        EXPECT_EQ(banks[turn]["key"].AsString(), Categories[turn]);
        EXPECT_EQ(end["records"][0][std::string(Categories[turn])].AsString(),
                  banks[turn]["score"].AsString())
            << Categories[turn];
    }
    EXPECT_EQ(Dump("last-bank.json")["match"]["turnCount"].AsInt(), 14);
    const std::vector<JsonValue>& loads = end["requestedLoads"].AsArray();
    EXPECT_TRUE(std::ranges::any_of(
        loads, [](const JsonValue& scene) { return scene.AsInt() == WinSceneIndex; }));
}

INSTANTIATE_TEST_SUITE_P(Window, MatchByClicks, testing::Values("540x960", "1280x720"),
                         [](const testing::TestParamInfo<std::string>& test) {
                             return "Window" + test.param;
                         });

}  // namespace
