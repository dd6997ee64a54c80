// Computing the table: on several threads it comes out bit for bit as on one; a stop asked for
// before it ends leaves the table not computed.
#include <gtest/gtest.h>

#include <atomic>

#include "Records.h"
#include "rules/StrategyTable.h"

namespace {

// Four categories left: every round of the induction has groups to share among the threads.
StrategyState SubGame() {
    return StrategyState::FromRecord(
        RecordWithFree({{"quinbo", "50"}, {"one", "0"}}, {"two", "six", "brelan", "large"}));
}

TEST(TableComputeTest, ThreadsGiveTheSameTableAsOne) {
    StrategyTable alone;
    ASSERT_TRUE(alone.Compute(SubGame(), 1));
    StrategyTable shared;
    ASSERT_TRUE(shared.Compute(SubGame(), 4));
    EXPECT_EQ(shared.ToBytes(), alone.ToBytes());
}

TEST(TableComputeTest, AStopLeavesTheTableNotComputed) {
    const std::atomic<bool> stop{true};
    StrategyTable table;
    EXPECT_FALSE(table.Compute(SubGame(), 2, &stop));
    EXPECT_FALSE(table.IsComputed());
    EXPECT_FALSE(table.Remaining(SubGame()).has_value());
}

}  // namespace
