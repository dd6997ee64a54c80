// The game's rules on plain values, with no scene: every category of a throw, the repeated
// five-of-a-kind rules of a bank, the bonus, the total, and the casual player's choices.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "rules/EasyStrategy.h"
#include "rules/Scoring.h"
#include "rules/ScoringCases.h"

namespace {

using scoring::Faces;

// A player's record with every category key, empty but for the given entries.
ScoreRecord Record(const std::vector<std::pair<std::string, std::string>>& entries = {}) {
    // Each key is added blank first, which fixes the order of the record. The given entries then
    // overwrite blanks, so a case may list them in any order.
    ScoreRecord record;
    for (std::string_view key : scoring::CategoryKeys) {
        record.Add(std::string(key), "");
    }
    for (const auto& [key, score] : entries) {
        record.Replace(key, score);
    }
    return record;
}

TEST(ScoringRules, EveryCategoryValuesTheFacesAsTheRulesSay) {
    const ScoreRecord empty = Record();
    for (const ScoringCase& c : ScoringCases) {
        const Faces faces = c.faces;
        SCOPED_TRACE(testing::PrintToString(faces));
        CategoryValues actual{};
        // Relies on the first twelve CategoryKeys standing in the same order as the columns of
        // CategoryValues. A key moved there would compare a score with the wrong column.
        for (std::size_t i = 0; i < actual.size(); ++i) {
            actual[i] = scoring::SimpleScore(scoring::CategoryKeys[i], faces, empty);
        }
        EXPECT_EQ(actual, c.expected);
        // The record's quinbo entry is blank here, so the faces alone decide. An entry of \"0\"
        // would change the answer, which the bank cases below cover.
        EXPECT_EQ(scoring::CountsAsQuinbo(faces, empty), c.quinbo);
        EXPECT_EQ(scoring::SimpleScore("quinbo", faces, empty), c.quinbo ? 50 : 0);
    }
}

// One score written into one box: entries is the record beforehand, key and faces say what is
// banked, and the last two fields are the expected outcome.
struct BankCase {
    const char* name;
    std::vector<std::pair<std::string, std::string>> entries;
    const char* key;
    Faces faces;
    int score;
    // The new value of the quinbo entry, not the amount added: 150 when it stood at 50. Empty when
    // the bank leaves that entry alone.
    std::optional<int> raisedQuinbo;
};

// GoogleTest calls this to print a parameter; without it a failing case would be shown as raw
// bytes.
void PrintTo(const BankCase& c, std::ostream* out) {
    *out << c.name;
}

class Banks : public testing::TestWithParam<BankCase> {};

// Checks the bank twice, first as the value worked out beforehand and then as the record that
// results, so the two functions cannot drift apart unnoticed.
TEST_P(Banks, ValueTheBankAndRaiseAFurtherFiveOfAKind) {
    const BankCase& c = GetParam();
    const ScoreRecord before = Record(c.entries);
    const scoring::Bank bank = scoring::ValueOfBank(c.key, c.faces, before);
    EXPECT_EQ(bank.score, c.score);
    EXPECT_EQ(bank.raisedQuinbo, c.raisedQuinbo);

    const ScoreRecord after = scoring::AfterBank(before, c.key, c.faces);
    EXPECT_EQ(*after.Find(c.key), std::to_string(c.score));
    if (c.raisedQuinbo) {
        EXPECT_EQ(*after.Find("quinbo"), std::to_string(*c.raisedQuinbo));
    } else if (std::string_view(c.key) != "quinbo") {
        // Banking into the quinbo box itself changes that entry through the score, so it is left
        // out of the unchanged check.
        EXPECT_EQ(*after.Find("quinbo"), *before.Find("quinbo"));
    }
    // For RepeatFullHouse the total goes from 150 + 12 = 162 to 162 + 25 + 100 = 287. For
    // TheBonusAt63 it goes from 45 to 45 + 18 + 35 = 98. Adding 35 whenever the bonus reads \"35\"
    // is right only while no case starts with the bonus already won.
    EXPECT_EQ(scoring::Total(after), scoring::Total(before) + c.score + (c.raisedQuinbo ? 100 : 0) +
                                         (*after.Find("bonus") == "35" ? 35 : 0));
}

const std::vector<std::pair<std::string, std::string>> QuinboBanked{{"quinbo", "50"}};
// Here the box of the fours already has a score, which lets five more fours count as a full house
// (25), a small straight (30) or a large one (40). With that box blank or at 0, the cases expect 0
// in those boxes.
const std::vector<std::pair<std::string, std::string>> QuinboAndFoursBanked{{"quinbo", "150"},
                                                                            {"four", "12"}};

// The quinbo entry before the bank decides the raise. Blank or \"0\", five of a kind raises
// nothing; at 50 it goes to 150, and at 150 to 250, whichever other box is filled. The last case
// brings the upper boxes from 45 to exactly 63. The names become part of the test names, so they
// must be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    ScoringRules, Banks,
    testing::Values(
        BankCase{"AFirstFiveOfAKindInItsBox", {}, "quinbo", {4, 4, 4, 4, 4}, 50, std::nullopt},
        BankCase{"AFirstFiveOfAKindElsewhere", {}, "chance", {4, 4, 4, 4, 4}, 20, std::nullopt},
        BankCase{"FiveOfAKindIsNoFullHouse", {}, "fullhouse", {3, 3, 3, 3, 3}, 0, std::nullopt},
        BankCase{
            "AfterAZeroBoxNoRaise", {{"quinbo", "0"}}, "chance", {5, 5, 5, 5, 5}, 25, std::nullopt},
        BankCase{"AfterAZeroBoxNoFullHouse",
                 {{"quinbo", "0"}},
                 "fullhouse",
                 {5, 5, 5, 5, 5},
                 0,
                 std::nullopt},
        BankCase{"RepeatInItsUpperBox", QuinboBanked, "four", {4, 4, 4, 4, 4}, 20, 150},
        BankCase{"RepeatInAnotherUpperBox", QuinboBanked, "two", {4, 4, 4, 4, 4}, 0, 150},
        BankCase{"RepeatInALowerBoxWithItsUpperBoxEmpty",
                 QuinboBanked,
                 "fullhouse",
                 {4, 4, 4, 4, 4},
                 0,
                 150},
        BankCase{"RepeatInALowerBoxWithItsUpperBoxAtZero",
                 {{"quinbo", "50"}, {"four", "0"}},
                 "large",
                 {4, 4, 4, 4, 4},
                 0,
                 150},
        BankCase{"RepeatFullHouse", QuinboAndFoursBanked, "fullhouse", {4, 4, 4, 4, 4}, 25, 250},
        BankCase{"RepeatSmallStraight", QuinboAndFoursBanked, "small", {4, 4, 4, 4, 4}, 30, 250},
        BankCase{"RepeatLargeStraight", QuinboAndFoursBanked, "large", {4, 4, 4, 4, 4}, 40, 250},
        BankCase{"RepeatThreeOfAKind", QuinboAndFoursBanked, "brelan", {4, 4, 4, 4, 4}, 20, 250},
        BankCase{"RepeatChance", QuinboAndFoursBanked, "chance", {4, 4, 4, 4, 4}, 20, 250},
        BankCase{"NoRepeatWithoutFiveOfAKind",
                 QuinboBanked,
                 "chance",
                 {4, 4, 4, 4, 3},
                 19,
                 std::nullopt},
        BankCase{"TheBonusAt63",
                 {{"one", "3"}, {"two", "6"}, {"three", "9"}, {"four", "12"}, {"five", "15"}},
                 "six",
                 {6, 6, 6, 1, 2},
                 18,
                 std::nullopt}),
    [](const testing::TestParamInfo<BankCase>& test) { return std::string(test.param.name); });

TEST(ScoringRules, TheBonusLineShowsTheUpperSumUntil63AndThen35) {
    EXPECT_EQ(scoring::BonusText(Record()), "0/63");
    // 30 + 25 + 2 = 57 is still progress, while 30 + 25 + 8 = 63 on the next line just reaches the
    // bonus.
    EXPECT_EQ(scoring::BonusText(Record({{"six", "30"}, {"five", "25"}, {"one", "2"}})), "57/63");
    EXPECT_EQ(scoring::BonusText(Record({{"six", "30"}, {"five", "25"}, {"four", "8"}})), "35");
    // Progress texts count nothing towards the total; a won bonus counts 35.
    EXPECT_EQ(scoring::Total(Record({{"six", "30"}, {"bonus", "30/63"}})), 30);
    EXPECT_EQ(scoring::Total(Record({{"six", "30"}, {"bonus", "35"}})), 65);
}

TEST(EasyStrategy, KeepsTheMostFrequentFaceAndBanksWhatIsWorthMostNow) {
    // With no face repeated the answer is 0, meaning no face to keep. Between two pairs the higher
    // face wins, so 2, 2, 5, 5, 1 keeps the fives.
    EXPECT_EQ(easy_strategy::FaceToKeep({1, 2, 3, 4, 6}), 0);
    EXPECT_EQ(easy_strategy::FaceToKeep({2, 2, 5, 5, 1}), 5);
    EXPECT_EQ(easy_strategy::FaceToKeep({3, 3, 3, 6, 6}), 3);

    // The large straight is worth 40 against 30 for the small one. Once large is filled it no
    // longer competes, and small still beats chance at 20.
    EXPECT_EQ(easy_strategy::BestCategory({2, 3, 4, 5, 6}, Record()), "large");
    EXPECT_EQ(easy_strategy::BestCategory({2, 3, 4, 5, 6}, Record({{"large", "40"}})), "small");
    // A tie goes to the first in the wall's order.
    EXPECT_EQ(easy_strategy::BestCategory({6, 6, 6, 6, 5}, Record()), "brelan");
    // With every category filled there is nothing left to bank, and the answer is an empty key; a
    // caller must be ready for that.
    Faces anyFaces{1, 1, 2, 3, 5};
    ScoreRecord full = Record();
    for (std::string_view key : scoring::CategoryKeys) {
        full.Replace(key, "1");
    }
    EXPECT_EQ(easy_strategy::BestCategory(anyFaces, full), "");

    // The last argument is the count of throws so far. A large straight stops after the first,
    // while the pair of twos throws again after two but not after three.
    EXPECT_FALSE(easy_strategy::ThrowsAgain({2, 3, 4, 5, 6}, Record(), 1));
    EXPECT_TRUE(easy_strategy::ThrowsAgain({2, 2, 4, 5, 6}, Record(), 2));
    EXPECT_FALSE(easy_strategy::ThrowsAgain({2, 2, 4, 5, 6}, Record(), 3));
}

}  // namespace
