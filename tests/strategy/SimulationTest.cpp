// Games played by the engine with fair dice (a seeded generator) end, on average, at the total
// the engine expects, within a few standard errors; the records go through scoring::AfterBank as
// the match banks them.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "Records.h"
#include "rules/BestPlay.h"
#include "rules/StrategyTable.h"

namespace {

// Plays the rest of the game from the record, each choice the best, and returns the final total.
int PlayOut(const StrategyTable& table, ScoreRecord record, std::mt19937_64& dice) {
    std::uniform_int_distribution<int> face(1, 6);
    while (HasFreeCategory(record)) {
        const BestPlay play(table, record);
        EXPECT_TRUE(play.IsKnown());
        scoring::Faces faces{};
        for (int& f : faces) {
            f = face(dice);
        }
        bool banked = false;
        for (int throwsLeft = 2; !banked && throwsLeft >= 0; --throwsLeft) {
            const PlayChoice best = play.Choices(faces, throwsLeft).front();
            if (best.banks) {
                record = scoring::AfterBank(record, best.key, faces);
                banked = true;
            } else {
                for (std::size_t d = 0; d < faces.size(); ++d) {
                    faces[d] = best.keptDice[d] ? faces[d] : face(dice);
                }
            }
        }
        EXPECT_TRUE(banked);
    }
    return scoring::Total(record);
}

TEST(SimulationTest, MeanFinalTotalAgreesWithTheExpectedTotal) {
    // Five categories left, the joker in play and the bonus still open.
    const ScoreRecord start = RecordWithFree(
        {{"one", "3"}, {"two", "6"}, {"three", "9"}, {"five", "15"}, {"quinbo", "50"}},
        {"four", "six", "fullhouse", "large", "chance"});
    StrategyTable table;
    table.Compute(StrategyState::FromRecord(start));
    const double expected = BestPlay(table, start).ExpectedFinalTotal();

    constexpr int Games = 1000;
    std::mt19937_64 dice(20261225);
    double sum = 0.0;
    double squares = 0.0;
    for (int game = 0; game < Games; ++game) {
        const double total = PlayOut(table, start, dice);
        sum += total;
        squares += total * total;
    }
    const double mean = sum / Games;
    const double deviation = std::sqrt((squares - Games * mean * mean) / (Games - 1));
    const double standardError = deviation / std::sqrt(double{Games});
    EXPECT_NEAR(mean, expected, 4.0 * standardError)
        << "mean " << mean << ", expected " << expected << ", standard error " << standardError;
}

}  // namespace
