// Under the standard solitaire game's rules for a further five of a kind, the engine's expected
// total from an empty record is the published one: 254.5896 with the free-choice joker and the
// raise of 100, 245.87 with neither (the upper bonus kept in both). Only the banking rule
// changes, so this checks the states, the turn layers and the induction on the whole game.
#include <gtest/gtest.h>

#include <algorithm>
#include <thread>

#include "rules/StrategyTable.h"

namespace {

double ExpectedTotal(JokerRule rule) {
    StrategyTable table(rule);
    // The whole game: every core, so that the sanitizer build stays within seconds.
    table.Compute(static_cast<int>(std::max(1u, std::thread::hardware_concurrency())));
    return table.Remaining(StrategyState{}).value_or(0.0);
}

TEST(PublishedFiguresTest, TheStandardGamesExpectedTotals) {
    EXPECT_NEAR(ExpectedTotal(JokerRule::FreeChoice), 254.5896, 0.00005);
    EXPECT_NEAR(ExpectedTotal(JokerRule::None), 245.87, 0.005);
}

}  // namespace
