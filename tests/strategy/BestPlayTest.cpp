// BestPlay answers only what it can: a record the table has not solved is unknown, and faces that
// have not landed or a number of throws no turn has get no choices. For a throw it offers each free
// category and each distinct keep once, the keep's dice being the first of each face.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "Records.h"
#include "rules/BestPlay.h"
#include "rules/StrategyTable.h"

namespace {

class BestPlayTest : public testing::Test {
protected:
    void SetUp() override { _table.Compute(StrategyState::FromRecord(_record)); }

    const ScoreRecord _record = RecordWithFree({{"one", "2"}}, {"quinbo", "chance"});
    StrategyTable _table;
};

TEST_F(BestPlayTest, ARecordTheTableHasNotSolvedIsUnknown) {
    // More categories free than the game the table was computed for.
    const ScoreRecord earlier = RecordWithFree({{"one", "2"}}, {"six", "quinbo", "chance"});
    const BestPlay play(_table, earlier);
    EXPECT_FALSE(play.IsKnown());
    EXPECT_TRUE(play.Choices({1, 2, 3, 4, 5}, 1).empty());

    EXPECT_FALSE(BestPlay(StrategyTable{}, _record).IsKnown());
}

TEST_F(BestPlayTest, OnlyLandedFacesAndRealThrowsGetChoices) {
    const BestPlay play(_table, _record);
    ASSERT_TRUE(play.IsKnown());
    EXPECT_TRUE(play.Choices({0, 2, 3, 4, 5}, 1).empty());
    EXPECT_TRUE(play.Choices({99, 99, 99, 99, 99}, 2).empty());
    EXPECT_TRUE(play.Choices({1, 2, 3, 4, 7}, 1).empty());
    EXPECT_TRUE(play.Choices({1, 2, 3, 4, 5}, 3).empty());
    EXPECT_TRUE(play.Choices({1, 2, 3, 4, 5}, -1).empty());
}

TEST_F(BestPlayTest, EachKeepOnceWithTheFirstDiceOfEachFaceAndEachFreeCategory) {
    const BestPlay play(_table, _record);
    const scoring::Faces faces{2, 5, 2, 6, 2};
    // Banking only, after the last throw.
    const std::vector<PlayChoice> last = play.Choices(faces, 0);
    ASSERT_EQ(last.size(), 2u);
    EXPECT_TRUE(std::ranges::all_of(last, [](const PlayChoice& c) { return c.banks; }));
    EXPECT_EQ((std::set<std::string_view>{last[0].key, last[1].key}),
              (std::set<std::string_view>{"quinbo", "chance"}));

    // Before a throw: 0 to 3 twos, 0 or 1 five, 0 or 1 six, all five excepted: 15 keeps.
    const std::vector<PlayChoice> choices = play.Choices(faces, 1);
    std::set<std::array<bool, 5>> keeps;
    for (const PlayChoice& choice : choices) {
        if (!choice.banks) {
            keeps.insert(choice.keptDice);
        }
    }
    EXPECT_EQ(choices.size(), 17u);
    EXPECT_EQ(keeps.size(), 15u);
    EXPECT_TRUE(keeps.contains({true, false, false, false, false}));  // one 2: the first
    EXPECT_TRUE(keeps.contains({true, false, true, false, false}));   // two 2s: the first two
    EXPECT_TRUE(keeps.contains({false, false, false, true, false}));  // the 6
    EXPECT_TRUE(std::ranges::is_sorted(choices, std::greater<>{},
                                       [](const PlayChoice& c) { return c.expectedTotal; }));
}

}  // namespace
