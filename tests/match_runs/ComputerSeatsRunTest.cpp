// Matches with computer seats in the real binary, headless and seeded: four computers play a
// whole match by themselves, every bank is what the rules core gives for its faces and the
// record before it, and the high score stays a person's.
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/observers/JsonReader.h"
#include "rules/ScoreRecord.h"
#include "rules/Scoring.h"
#include "strategy/Records.h"
#include "support/QuinboRun.h"

namespace {

constexpr int Categories = 13;
constexpr std::array<std::string_view, 4> Places{"One", "Two", "Three", "Four"};

struct SeatRun {
    quinbo_run::Outcome outcome;
    std::optional<JsonValue> dump;
    std::string error;
};

// Plays a match of four seats from the game scene; `levels` holds each seat's level, or -1 for
// a person (played by the built-in player).
SeatRun PlayMatch(const std::filesystem::path& folder, std::uint64_t seed,
                  const std::array<int, 4>& levels, int highScore) {
    std::vector<std::string> arguments{"--headless",
                                       "--scene",
                                       "2",
                                       "--seed",
                                       std::to_string(seed),
                                       "--autoplay",
                                       "--dump-state",
                                       "state.json",
                                       "--prefs",
                                       "prefs.sqlite",
                                       "--set",
                                       "nbPlayers=4",
                                       "--set",
                                       "HighScore=" + std::to_string(highScore)};
    for (std::size_t p = 0; p < levels.size(); ++p) {
        const std::string place(Places[p]);
        arguments.insert(arguments.end(),
                         {"--set", "Player" + place + "Kind=" + (levels[p] < 0 ? "0" : "1")});
        if (levels[p] >= 0) {
            arguments.insert(arguments.end(),
                             {"--set", "Player" + place + "Level=" + std::to_string(levels[p])});
        }
    }
    SeatRun run;
    run.outcome = quinbo_run::Run(folder, arguments);
    if (Result<JsonValue> dump = JsonValue::Parse(quinbo_run::ReadFile(folder / "state.json"));
        dump.IsOk()) {
        run.dump = std::move(dump).Value();
    } else {
        run.error = dump.GetFault().message;
    }
    return run;
}

// Replays the banks of the dump on the rules core: each score must be the rules' value of its
// faces on the record before it, and the records the match kept must be the replayed ones.
void ExpectEveryBankByTheRules(const JsonValue& dump) {
    std::map<int, ScoreRecord> records;
    std::map<int, int> banks;
    for (const JsonValue& bank : dump["banks"].AsArray()) {
        const int player = static_cast<int>(bank["player"].AsInt());
        const std::string& key = bank["key"].AsString();
        scoring::Faces faces{};
        ASSERT_EQ(bank["faces"].Size(), faces.size());
        for (std::size_t d = 0; d < faces.size(); ++d) {
            faces[d] = static_cast<int>(bank["faces"][d].AsInt());
        }
        auto [at, fresh] = records.try_emplace(player, MakeRecord({}));
        ASSERT_TRUE(scoring::IsFree(at->second, key)) << "player " << player << " " << key;
        EXPECT_EQ(bank["score"].AsString(),
                  std::to_string(scoring::ValueOfBank(key, faces, at->second).score))
            << "player " << player << " " << key;
        at->second = scoring::AfterBank(at->second, key, faces);
        ++banks[player];
    }
    ASSERT_EQ(records.size(), 4u);
    for (const auto& [player, record] : records) {
        EXPECT_EQ(banks[player], Categories) << "player " << player;
        const JsonValue& kept = dump["records"][static_cast<std::size_t>(player)];
        for (const auto& [key, score] : record) {
            EXPECT_EQ(kept[key].AsString(), score) << "player " << player << " " << key;
        }
    }
}

class ComputerSeatsRun : public testing::Test {
protected:
    quinbo_run::TestFolder folder{std::string("seats-") +
                                  testing::UnitTest::GetInstance()->current_test_info()->name()};
};

TEST_F(ComputerSeatsRun, FourComputersFinishAMatchWithEveryBankByTheRules) {
    const SeatRun run = PlayMatch(folder.GetPath(), 21, {0, 1, 2, 1}, 0);
    ASSERT_EQ(run.outcome.status, 0) << run.outcome.err;
    ASSERT_TRUE(run.dump) << run.error;
    const JsonValue& dump = *run.dump;
    EXPECT_EQ(dump["match"]["turnCount"].AsInt(), 14);
    ExpectEveryBankByTheRules(dump);
    // A computer's win is stored as the winner, but no computer's total is a high score.
    EXPECT_FALSE(dump["preferences"]["WinnerName"].AsString().empty());
    EXPECT_GT(dump["preferences"]["WinnerScore"].AsInt(), 0);
    EXPECT_EQ(dump["preferences"]["HighScore"].AsInt(), 0);
}

TEST_F(ComputerSeatsRun, APersonAmongComputersSetsTheHighScoreWithTheirOwnTotal) {
    const SeatRun run = PlayMatch(folder.GetPath(), 22, {-1, 0, 0, 0}, 0);
    ASSERT_EQ(run.outcome.status, 0) << run.outcome.err;
    ASSERT_TRUE(run.dump) << run.error;
    const JsonValue& dump = *run.dump;
    ExpectEveryBankByTheRules(dump);
    EXPECT_EQ(dump["preferences"]["HighScore"].AsInt(), dump["match"]["totals"][0].AsInt());
}

// From the menu, a match whose last bank is a computer's goes on to the win scene and back to
// the menu, however long the match took: the win scene's load is asked for inside the frame.
TEST_F(ComputerSeatsRun, FromTheMenuAMatchEndedByAComputerReachesTheWinSceneAndTheMenu) {
    const quinbo_run::Outcome outcome = quinbo_run::Run(
        folder.GetPath(), {"--headless", "--scene", "1", "--seed", "3", "--autoplay",
                           "--dump-state", "state.json", "--prefs", "prefs.sqlite", "--set",
                           "nbPlayers=2", "--set", "PlayerTwoKind=1", "--set", "PlayerTwoLevel=0"});
    ASSERT_EQ(outcome.status, 0) << outcome.err;
    Result<JsonValue> dump =
        JsonValue::Parse(quinbo_run::ReadFile(folder.GetPath() / "state.json"));
    ASSERT_TRUE(dump.IsOk()) << dump.GetFault().message;
    EXPECT_EQ(dump.Value()["scene"].AsInt(), 1);
    std::vector<long long> loads;
    for (const JsonValue& load : dump.Value()["requestedLoads"].AsArray()) {
        loads.push_back(load.AsInt());
    }
    EXPECT_EQ(loads, (std::vector<long long>{2, 3, 1}));
}

}  // namespace
