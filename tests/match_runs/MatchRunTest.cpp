// Whole matches played by the built-in player in the real binary, headless and seeded: the
// state dump at exit must show a complete, consistent match, and a seed must replay exactly.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "app/observers/JsonReader.h"
#include "authoring/GameTable.h"
#include "support/QuinboRun.h"

namespace {

constexpr int Categories = 13;
constexpr std::array<std::string_view, 6> UpperKeys{"one", "two", "three", "four", "five", "six"};

struct Match {
    std::uint64_t seed;
    int players;
};

void PrintTo(const Match& match, std::ostream* out) {
    *out << "seed " << match.seed << ", " << match.players << " players";
}

// How a score text counts towards a total: a whole decimal number is its value, anything else
// ("", "12/63") is 0.
int Points(std::string_view text) {
    if (text.empty() || text.find_first_not_of("0123456789") != std::string_view::npos) {
        return 0;
    }
    return std::stoi(std::string(text));
}

struct MatchRun {
    quinbo_run::Outcome outcome;
    std::string json;
    std::optional<JsonValue> dump;
    std::string error;
};

// Plays one match with a store of its own in the folder.
MatchRun Autoplay(const std::filesystem::path& folder, const Match& match,
                  const std::string& dumpName) {
    MatchRun run;
    run.outcome = quinbo_run::Run(
        folder, {"--headless", "--scene", "2", "--seed", std::to_string(match.seed), "--autoplay",
                 "--dump-state", dumpName, "--prefs", dumpName + ".sqlite", "--set",
                 "nbPlayers=" + std::to_string(match.players)});
    run.json = quinbo_run::ReadFile(folder / dumpName);
    run.dump = JsonValue::Parse(run.json, &run.error);
    return run;
}

std::string TestName() {
    std::string name = testing::UnitTest::GetInstance()->current_test_info()->name();
    std::replace(name.begin(), name.end(), '/', '-');
    return name;
}

class AutoplayedMatch : public testing::TestWithParam<Match> {
protected:
    quinbo_run::TestFolder folder{"match-" + TestName()};
};

TEST_P(AutoplayedMatch, EndsCompleteWithTotalsAndWinnerMatchingTheRecords) {
    const int players = GetParam().players;
    MatchRun run = Autoplay(folder.GetPath(), GetParam(), "state.json");
    ASSERT_EQ(run.outcome.status, 0) << run.outcome.err;
    ASSERT_TRUE(run.dump) << run.error;
    const JsonValue& dump = *run.dump;
    const JsonValue& match = dump["match"];
    ASSERT_EQ(match.GetKind(), JsonValue::Kind::Object);

    const std::vector<JsonValue>& loads = dump["requestedLoads"].AsArray();
    EXPECT_TRUE(std::ranges::any_of(loads, [](const JsonValue& v) { return v.AsInt() == 3; }));
    EXPECT_EQ(match["turnCount"].AsInt(), 14);
    EXPECT_EQ(match["nbPlayers"].AsInt(), players);

    // Thirteen banks a player, each category once, each with a read throw, and the score
    // written then still in the record (a five of a kind's entry only rises, by 100s).
    std::map<int, std::set<std::string>> banked;
    for (const JsonValue& bank : dump["banks"].AsArray()) {
        int player = static_cast<int>(bank["player"].AsInt());
        const std::string& key = bank["key"].AsString();
        EXPECT_TRUE(banked[player].insert(key).second) << "player " << player << " " << key;
        EXPECT_NE(key, "bonus");
        std::vector<int> faces;
        for (const JsonValue& face : bank["faces"].AsArray()) {
            faces.push_back(static_cast<int>(face.AsInt()));
        }
        ASSERT_EQ(faces.size(), 5u);
        EXPECT_TRUE(std::ranges::all_of(faces, [](int f) { return f >= 1 && f <= 6; }))
            << player << " " << key;
        const std::string& score = bank["score"].AsString();
        const std::string& recorded =
            dump["records"][static_cast<std::size_t>(player)][key].AsString();
        if (key == "quinbo") {
            EXPECT_GE(Points(recorded), Points(score));
            EXPECT_EQ((Points(recorded) - Points(score)) % 100, 0);
        } else {
            EXPECT_EQ(recorded, score) << player << " " << key;
        }
        // The faces are those the bank was made with: the categories that only count faces.
        auto upper = std::ranges::find(UpperKeys, key);
        if (upper != UpperKeys.end()) {
            int face = static_cast<int>(upper - UpperKeys.begin()) + 1;
            EXPECT_EQ(Points(score), face * std::ranges::count(faces, face)) << key;
        }
        if (key == "chance") {
            int sum = 0;
            for (int face : faces) {
                sum += face;
            }
            EXPECT_EQ(Points(score), sum);
        }
    }
    ASSERT_EQ(static_cast<int>(banked.size()), players);
    for (const auto& [player, keys] : banked) {
        EXPECT_EQ(static_cast<int>(keys.size()), Categories) << "player " << player;
    }

    // Each total is the sum of its record's whole numbers; the first best player is the winner.
    const JsonValue& totals = match["totals"];
    ASSERT_EQ(static_cast<int>(totals.Size()), players);
    int best = 0;
    for (int player = 0; player < players; ++player) {
        const JsonValue& record = dump["records"][static_cast<std::size_t>(player)];
        ASSERT_EQ(record.Size(), 14u) << "player " << player;
        int sum = 0;
        for (const auto& [key, score] : record.AsObject()) {
            sum += Points(score.AsString());
        }
        EXPECT_EQ(totals[static_cast<std::size_t>(player)].AsInt(), sum) << "player " << player;
        if (sum > totals[static_cast<std::size_t>(best)].AsInt()) {
            best = player;
        }
    }
    const JsonValue& preferences = dump["preferences"];
    static constexpr std::array<std::string_view, 4> NameKeys{"PlayerOneName", "PlayerTwoName",
                                                              "PlayerThreeName", "PlayerFourName"};
    EXPECT_EQ(preferences["WinnerName"].AsString(),
              preferences[NameKeys[static_cast<std::size_t>(best)]].AsString());
    EXPECT_EQ(preferences["WinnerScore"].AsInt(), totals[static_cast<std::size_t>(best)].AsInt());

    // The built-in player plays best play's moves: the coach finds nothing given away at any bank.
    for (int player = 0; player < players; ++player) {
        EXPECT_EQ(dump["givenAway"][static_cast<std::size_t>(player)].AsNumber(), 0.0)
            << "player " << player;
    }

    // Every die ends on the board or on a stand, never beside the table or under it.
    for (const JsonValue& die : match["dice"].AsArray()) {
        if (die["onStand"].AsBool()) {
            continue;
        }
        const JsonValue& at = die["position"];
        EXPECT_GE(at[0].AsNumber(), BoardLeft);
        EXPECT_LE(at[0].AsNumber(), BoardRight);
        EXPECT_GT(at[1].AsNumber(), BoardTop);
        EXPECT_GE(at[2].AsNumber(), BoardFront);
        EXPECT_LE(at[2].AsNumber(), BoardBack);
    }
}

INSTANTIATE_TEST_SUITE_P(MatchRun, AutoplayedMatch,
                         testing::Values(Match{7, 1}, Match{11, 2}, Match{13, 4}),
                         [](const testing::TestParamInfo<Match>& test) {
                             return "Seed" + std::to_string(test.param.seed) + "Players" +
                                    std::to_string(test.param.players);
                         });

class AutoplayRun : public testing::Test {
protected:
    quinbo_run::TestFolder folder{"replay-" + TestName()};
};

TEST_F(AutoplayRun, TheSameSeedPlaysTheSameMatchAndAnotherSeedDoesNot) {
    MatchRun first = Autoplay(folder.GetPath(), {5, 1}, "first.json");
    MatchRun again = Autoplay(folder.GetPath(), {5, 1}, "again.json");
    MatchRun other = Autoplay(folder.GetPath(), {6, 1}, "other.json");
    ASSERT_EQ(first.outcome.status, 0) << first.outcome.err;
    ASSERT_TRUE(first.dump) << first.error;
    EXPECT_EQ(again.json, first.json);
    EXPECT_NE(other.json, first.json);
}

}  // namespace
