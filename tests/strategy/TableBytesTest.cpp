// A cached table comes back whole or not at all: its own bytes load and answer as the computed
// table does; bytes damaged anywhere, cut short, of another version, of another rule's table or
// of no table are refused and leave the table as it was.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <vector>

#include "Records.h"
#include "rules/StrategyTable.h"

namespace {

// A game with three categories left keeps the test quick; the bytes hold every state anyway.
const ScoreRecord& Position() {
    static const ScoreRecord record =
        RecordWithFree({{"quinbo", "50"}, {"two", "8"}}, {"four", "small", "chance"});
    return record;
}

std::vector<std::byte> ComputedBytes() {
    StrategyTable table;
    table.Compute(StrategyState::FromRecord(Position()));
    return table.ToBytes();
}

TEST(TableBytesTest, ItsOwnBytesLoadAndAnswerAlike) {
    StrategyTable computed;
    const StrategyState state = StrategyState::FromRecord(Position());
    computed.Compute(state);
    const std::vector<std::byte> bytes = computed.ToBytes();
    EXPECT_LE(bytes.size(), std::size_t{16} << 20);

    StrategyTable loaded;
    ASSERT_TRUE(loaded.FromBytes(bytes));
    ASSERT_TRUE(loaded.IsComputed());
    ASSERT_TRUE(loaded.Remaining(state).has_value());
    EXPECT_EQ(*loaded.Remaining(state), *computed.Remaining(state));
    EXPECT_EQ(loaded.ToBytes(), bytes);
}

TEST(TableBytesTest, DamagedShortForeignOrOtherVersionBytesAreRefused) {
    const std::vector<std::byte> good = ComputedBytes();
    struct Damage {
        const char* name;
        std::vector<std::byte> bytes;
    };
    std::vector<Damage> damages;
    for (std::size_t at : {std::size_t{0}, good.size() / 2, good.size() - 1}) {
        std::vector<std::byte> flipped = good;
        flipped[at] ^= std::byte{0x10};
        damages.push_back({"one byte flipped", flipped});
    }
    damages.push_back({"cut short", {good.begin(), good.end() - 8}});
    damages.push_back({"one byte more", good});
    damages.back().bytes.push_back(std::byte{0});
    std::vector<std::byte> otherVersion = good;
    const std::uint32_t version = StrategyTable::FormatVersion + 1;
    std::memcpy(otherVersion.data() + 4, &version, sizeof(version));
    damages.push_back({"another version", otherVersion});
    StrategyTable otherRule(JokerRule::None);
    otherRule.Compute(StrategyState::FromRecord(Position()));
    damages.push_back({"another rule's table", otherRule.ToBytes()});
    damages.push_back({"no bytes", {}});
    damages.push_back({"not a table", std::vector<std::byte>(good.size(), std::byte{'x'})});

    for (const Damage& damage : damages) {
        SCOPED_TRACE(damage.name);
        StrategyTable table;
        EXPECT_FALSE(table.FromBytes(damage.bytes));
        EXPECT_FALSE(table.IsComputed());
        EXPECT_FALSE(table.Remaining(StrategyState::FromRecord(Position())).has_value());
    }
}

}  // namespace
