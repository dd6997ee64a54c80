// The seeded generator: bounds as documented, every value reachable, and replayable by seed.
#include <gtest/gtest.h>

#include <set>

#include "host/scene/SeededRandom.h"

namespace {

// Draws from generators with fixed seeds, so a failing run repeats exactly, and checks their
// ranges and their replay. Integer ranges leave out the upper bound; float ranges may return
// either end.
TEST(SeededRandom, IntegersStayBelowTheExcludedBoundAndReachEveryValue) {
    SeededRandom random(42);
    std::set<int> seen;
    for (int i = 0; i < 4000; ++i) {
        int value = random.RangeInt(-20, 20);
        ASSERT_GE(value, -20);
        ASSERT_LT(value, 20);
        seen.insert(value);
    }
    // -20 to 19 makes 40 values, and 4000 draws give each about 100 chances.
    EXPECT_EQ(seen.size(), 40u);
    // An empty or reversed range gives its lower bound.
    EXPECT_EQ(random.RangeInt(5, 5), 5);
    EXPECT_EQ(random.RangeInt(5, 1), 5);
}

TEST(SeededRandom, FloatsStayInsideTheClosedRange) {
    SeededRandom random(7);
    float lowest = 10, highest = -10;
    for (int i = 0; i < 100000; ++i) {
        float value = random.RangeFloat(-3.0f, 0.0f);
        ASSERT_GE(value, -3.0f);
        ASSERT_LE(value, 0.0f);
        lowest = std::min(lowest, value);
        highest = std::max(highest, value);
    }
    EXPECT_LT(lowest, -2.99f);
    EXPECT_GT(highest, -0.01f);
}

TEST(SeededRandom, SameSeedReplaysTheSameNumbersAndAnotherSeedDoesNot) {
    SeededRandom first(7), second(7), other(8);
    int differences = 0;
    for (int i = 0; i < 100; ++i) {
        int a = first.RangeInt(0, 1000);
        EXPECT_EQ(a, second.RangeInt(0, 1000));
        // The comparison adds 0 or 1. Among 1000 values two seeds agree by chance about once in a
        // thousand draws, well within the nine matches allowed.
        differences += a != other.RangeInt(0, 1000);
    }
    EXPECT_GT(differences, 90);
}

}  // namespace
