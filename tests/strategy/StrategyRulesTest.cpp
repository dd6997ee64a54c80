// The strategy engine values every bank as the rules core does: for records in each state of the
// five-of-a-kind box and of the upper boxes, every throw in every free category adds what
// scoring::AfterBank adds to the total and leads to the state of the record it returns.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Records.h"
#include "rules/DiceMultisets.h"
#include "rules/StrategyState.h"

namespace {

struct RecordCase {
    std::string name;
    ScoreRecord record;
};

// The five-of-a-kind box empty, at "0", at 50 and raised once; the upper boxes all empty, all at
// 0, all with points (and the bonus won), and a mix with the bonus in reach.
std::vector<RecordCase> RecordCases() {
    std::vector<RecordCase> cases;
    const std::pair<const char*, const char*> quinbos[] = {
        {"quinbo empty", ""}, {"quinbo 0", "0"}, {"quinbo 50", "50"}, {"quinbo 150", "150"}};
    for (const auto& [quinboName, quinbo] : quinbos) {
        const std::string name = quinboName;
        cases.push_back({name + ", upper empty", MakeRecord({{"quinbo", quinbo}})});
        cases.push_back({name + ", upper at 0", MakeRecord({{"quinbo", quinbo},
                                                            {"one", "0"},
                                                            {"two", "0"},
                                                            {"three", "0"},
                                                            {"four", "0"},
                                                            {"five", "0"},
                                                            {"six", "0"}})});
        cases.push_back({name + ", upper with points", MakeRecord({{"quinbo", quinbo},
                                                                   {"one", "3"},
                                                                   {"two", "6"},
                                                                   {"three", "9"},
                                                                   {"four", "12"},
                                                                   {"five", "15"},
                                                                   {"six", "18"},
                                                                   {"chance", "22"}})});
        cases.push_back({name + ", upper mixed", MakeRecord({{"quinbo", quinbo},
                                                             {"one", "0"},
                                                             {"two", "8"},
                                                             {"five", "25"},
                                                             {"six", "24"},
                                                             {"fullhouse", "25"},
                                                             {"small", "0"}})});
    }
    return cases;
}

TEST(StrategyRulesTest, EveryBankAddsAndLeadsWhereTheRulesCoreSays) {
    const DiceMultisets multisets;
    for (const RecordCase& recordCase : RecordCases()) {
        SCOPED_TRACE(recordCase.name);
        const ScoreRecord& record = recordCase.record;
        const StrategyState state = StrategyState::FromRecord(record);
        for (int r = 0; r < DiceMultisets::ThrowCount; ++r) {
            const FaceCounts& counts = multisets.Counts(DiceMultisets::FirstThrow + r);
            scoring::Faces faces{};
            std::size_t d = 0;
            for (int face = 6; face >= 1; --face) {
                for (int n = 0; n < counts[static_cast<std::size_t>(face - 1)]; ++n) {
                    faces[d++] = face;
                }
            }
            for (int c = 0; c < strategy_category::Count; ++c) {
                const std::string_view key = scoring::CategoryKeys[static_cast<std::size_t>(c)];
                ASSERT_EQ(state.IsFree(c), scoring::IsFree(record, key)) << key;
                if (!state.IsFree(c)) {
                    continue;
                }
                const ScoreRecord after = scoring::AfterBank(record, key, faces);
                ASSERT_EQ(state.Gain(c, counts), scoring::Total(after) - scoring::Total(record))
                    << key << " with " << faces[0] << faces[1] << faces[2] << faces[3] << faces[4];
                ASSERT_EQ(state.After(c, counts).Canonical(),
                          StrategyState::FromRecord(after).Canonical())
                    << key << " with " << faces[0] << faces[1] << faces[2] << faces[3] << faces[4];
            }
        }
    }
}

}  // namespace
