// The desktop's best-play source keeps its table in a cache file: the first run computes and
// writes it, a later one loads it and answers alike, and a damaged, foreign or older file is
// found out and the table made again in its place.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "host/strategy/BackgroundBestPlay.h"
#include "rules/StrategyTable.h"
#include "support/QuinboRun.h"

namespace {

namespace fs = std::filesystem;
using Origin = BackgroundBestPlay::Origin;

int AllCores() {
    return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

// A position in mid-game: a few boxes used, a throw with two throws left.
const std::vector<BestPlaySource::RecordEntry>& MidGame() {
    static const std::vector<BestPlaySource::RecordEntry> record{
        {"one", "3"}, {"six", "24"}, {"chance", "22"}, {"quinbo", ""}, {"large", ""}};
    return record;
}
constexpr std::array<int, 5> Faces{6, 6, 2, 5, 1};

struct Answers {
    Origin origin = Origin::None;
    std::vector<BestPlayChoice> choices;
};

Answers AskWith(const fs::path& file) {
    BackgroundBestPlay source;
    source.Prepare([file] { return file; }, AllCores(), true);
    Answers answers;
    if (source.IsReady()) {
        answers.origin = source.GetOrigin();
        answers.choices = source.Choices(MidGame(), Faces, 2);
    }
    return answers;
}

void Write(const fs::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << bytes;
}

std::vector<double> TotalsOf(const std::vector<BestPlayChoice>& choices) {
    std::vector<double> totals;
    for (const BestPlayChoice& choice : choices) {
        totals.push_back(choice.expectedTotal);
    }
    return totals;
}

TEST(BestPlayCache, TheFirstRunComputesAndWritesTheTableALaterRunLoadsItAndAnswersAlike) {
    quinbo_run::TestFolder folder("best-play-cache");
    const fs::path file = folder.GetPath() / "best-play.table";

    const Answers first = AskWith(file);
    EXPECT_EQ(first.origin, Origin::Computed);
    ASSERT_FALSE(first.choices.empty());
    EXPECT_TRUE(fs::exists(file));
    EXPECT_LE(fs::file_size(file), std::uintmax_t{16} << 20);

    const Answers second = AskWith(file);
    EXPECT_EQ(second.origin, Origin::Loaded);
    EXPECT_EQ(TotalsOf(second.choices), TotalsOf(first.choices));
    EXPECT_EQ(second.choices.front().key, first.choices.front().key);
    EXPECT_EQ(second.choices.front().keptDice, first.choices.front().keptDice);
}

TEST(BestPlayCache, ADamagedForeignOrOlderFileIsMadeAgain) {
    quinbo_run::TestFolder folder("best-play-damage");
    const fs::path file = folder.GetPath() / "best-play.table";
    ASSERT_EQ(AskWith(file).origin, Origin::Computed);
    const std::string good = quinbo_run::ReadFile(file);
    const std::vector<BestPlayChoice> expected = AskWith(file).choices;

    std::string flipped = good;
    flipped[good.size() / 2] = static_cast<char>(flipped[good.size() / 2] ^ 0x10);
    std::string older = good;
    const std::uint32_t version = StrategyTable::FormatVersion - 1;
    std::memcpy(older.data() + 4, &version, sizeof(version));
    struct Damage {
        const char* name;
        std::string bytes;
    };
    const Damage damages[] = {
        {"one byte flipped", flipped},
        {"cut short", good.substr(0, good.size() - 100)},
        {"an older version", older},
        {"another program's file", "SQLite format 3\0 and so on"},
        {"empty", ""},
    };
    for (const Damage& damage : damages) {
        SCOPED_TRACE(damage.name);
        Write(file, damage.bytes);
        const Answers answers = AskWith(file);
        EXPECT_EQ(answers.origin, Origin::Computed);
        EXPECT_EQ(TotalsOf(answers.choices), TotalsOf(expected));
        EXPECT_EQ(quinbo_run::ReadFile(file), good);
    }
}

TEST(BestPlayCache, ASourceNotPreparedIsNeverReadyAndAnswersNothing) {
    BackgroundBestPlay source;
    EXPECT_FALSE(source.IsReady());
    EXPECT_FALSE(source.WaitUntilReady());
    EXPECT_FALSE(source.ExpectedFinalTotal(MidGame()).has_value());
    EXPECT_TRUE(source.Choices(MidGame(), Faces, 2).empty());
}

}  // namespace
