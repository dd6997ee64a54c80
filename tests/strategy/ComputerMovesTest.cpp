// The three levels of a computer seat over a table of positions: Expert takes best play's choice,
// Easy keeps its most common face and banks what scores most now, Good never gives away more than
// its window and takes the best choice where nothing else comes near it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Records.h"
#include "rules/BestPlay.h"
#include "rules/ComputerMoves.h"
#include "rules/StrategyTable.h"

namespace {

using computer_moves::Move;

struct LevelCase {
    const char* name;
    scoring::Faces faces;
    int throwsLeft;
    // Easy's move: the category it banks, or the face whose dice it keeps (0: none).
    const char* easyBanks;
    int easyKeepsFace;
};

// The record leaves five categories free: small enough for a quick table, wide enough that the
// levels part ways.
const LevelCase Cases[] = {
    {"TripleEarlyKeepsTheTriple", {2, 5, 2, 6, 2}, 2, "", 2},
    {"PairsKeepTheHigherPair", {3, 3, 6, 6, 1}, 1, "", 6},
    {"NoPairKeepsNothing", {1, 2, 4, 5, 6}, 2, "", 0},
    {"MadeFullHouseBanksAtOnce", {4, 4, 4, 1, 1}, 2, "fullhouse", 0},
    {"LastThrowBanksTheMostNow", {6, 6, 5, 3, 1}, 0, "chance", 0},
    {"LastThrowFullHouseOverTheChance", {3, 3, 3, 1, 1}, 0, "fullhouse", 0},
    {"FiveOfAKindBanksTheFifty", {5, 5, 5, 5, 5}, 1, "quinbo", 0},
};

class ComputerMovesTest : public testing::TestWithParam<LevelCase> {
protected:
    static ScoreRecord Record() {
        return RecordWithFree({{"one", "3"}, {"two", "6"}, {"four", "12"}},
                              {"three", "six", "fullhouse", "chance", "quinbo"});
    }
    // Computed once for every case.
    static const StrategyTable& Table() {
        static const StrategyTable table = [] {
            StrategyTable computed;
            computed.Compute(StrategyState::FromRecord(Record()));
            return computed;
        }();
        return table;
    }
    static std::vector<PlayChoice> ChoicesOf(const LevelCase& c) {
        return BestPlay(Table(), Record()).Choices(c.faces, c.throwsLeft);
    }
};

Move MoveOf(const PlayChoice& choice) {
    return {choice.banks, choice.banks ? std::string(choice.key) : "", choice.kept};
}

TEST_P(ComputerMovesTest, ExpertTakesBestPlaysChoice) {
    const LevelCase& c = GetParam();
    const std::vector<PlayChoice> choices = ChoicesOf(c);
    ASSERT_FALSE(choices.empty());
    const auto best = std::ranges::max_element(choices, {}, &PlayChoice::expectedTotal);
    EXPECT_EQ(computer_moves::Choose(ComputerLevel::Expert, c.faces, Record(), c.throwsLeft,
                                     choices, 0.7),
              MoveOf(*best));
}

TEST_P(ComputerMovesTest, EasyKeepsItsMostCommonFaceAndBanksTheMostNow) {
    const LevelCase& c = GetParam();
    // Easy needs no best play: with or without its choices it moves alike.
    const Move withChoices = computer_moves::Choose(ComputerLevel::Easy, c.faces, Record(),
                                                    c.throwsLeft, ChoicesOf(c), 0.7);
    const Move alone =
        computer_moves::Choose(ComputerLevel::Easy, c.faces, Record(), c.throwsLeft, {}, 0.7);
    EXPECT_EQ(withChoices, alone);
    if (*c.easyBanks != '\0') {
        EXPECT_TRUE(alone.banks);
        EXPECT_EQ(alone.key, c.easyBanks);
        return;
    }
    FaceCounts kept{};
    if (c.easyKeepsFace != 0) {
        kept[static_cast<std::size_t>(c.easyKeepsFace - 1)] =
            static_cast<std::uint8_t>(std::ranges::count(c.faces, c.easyKeepsFace));
    }
    EXPECT_FALSE(alone.banks);
    EXPECT_EQ(alone.kept, kept);
}

TEST_P(ComputerMovesTest, GoodStaysWithinItsWindowAndStartsFromTheBest) {
    const LevelCase& c = GetParam();
    const std::vector<PlayChoice> choices = ChoicesOf(c);
    const double best = choices.front().expectedTotal;
    EXPECT_EQ(computer_moves::Good(choices, 0.0), MoveOf(choices.front()));
    for (int step = 0; step <= 100; ++step) {
        const Move move = computer_moves::Good(choices, step / 100.0);
        const auto taken = std::ranges::find_if(
            choices, [&](const PlayChoice& choice) { return MoveOf(choice) == move; });
        ASSERT_NE(taken, choices.end());
        EXPECT_GE(taken->expectedTotal, best - computer_moves::GoodWindow) << step;
    }
}

INSTANTIATE_TEST_SUITE_P(Positions, ComputerMovesTest, testing::ValuesIn(Cases),
                         [](const testing::TestParamInfo<LevelCase>& param) {
                             return std::string(param.param.name);
                         });

PlayChoice Choice(const char* key, double expectedTotal) {
    PlayChoice choice;
    choice.banks = true;
    choice.key = key;
    choice.expectedTotal = expectedTotal;
    return choice;
}

TEST(ComputerMovesGood, TakesTheBestWhenNothingComesNearAndSometimesAnotherWhenOneDoes) {
    const std::vector<PlayChoice> clear{Choice("six", 200.0), Choice("chance", 196.5)};
    const std::vector<PlayChoice> close{Choice("six", 200.0), Choice("chance", 199.5),
                                        Choice("three", 190.0)};
    int seconds = 0;
    for (int step = 0; step <= 100; ++step) {
        EXPECT_EQ(computer_moves::Good(clear, step / 100.0).key, "six");
        const Move move = computer_moves::Good(close, step / 100.0);
        EXPECT_NE(move.key, "three");
        seconds += move.key == "chance" ? 1 : 0;
    }
    // Weights 1 and e^-0.25: the second takes the last 44 % of the draws.
    EXPECT_GT(seconds, 35);
    EXPECT_LT(seconds, 50);
}

TEST(ComputerMovesKeep, DiceOnTheStandsAreKeptFirst) {
    const scoring::Faces faces{3, 6, 3, 6, 3};
    FaceCounts twoThrees{};
    twoThrees[2] = 2;
    // The third three stands already: it stays and one three from the board joins it.
    EXPECT_EQ(computer_moves::DiceToKeep(faces, {false, false, false, false, true}, twoThrees),
              (std::array<bool, 5>{true, false, false, false, true}));
    EXPECT_EQ(computer_moves::DiceToKeep(faces, {}, twoThrees),
              (std::array<bool, 5>{true, false, true, false, false}));
    EXPECT_EQ(computer_moves::DiceToKeep(faces, {true, true, true, true, true}, FaceCounts{}),
              (std::array<bool, 5>{}));
}

}  // namespace
