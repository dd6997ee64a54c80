// The desktop's best-play source keeps its table in a cache file: the first run computes and
// writes it, a later one loads it and answers alike, and a damaged, foreign or older file is
// found out and the table made again in its place. The file that the native game writes for the
// browser to ship is one such cache file, and a shipped table handed in is checked as the cache
// is: kept when whole, refused (and the table made instead) when not.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "host/strategy/BackgroundBestPlay.h"
#include "host/strategy/StrategyFile.h"
#include "rules/StrategyTable.h"
#include "support/QuinboRun.h"
#include "support/SharedBestPlayTable.h"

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

Answers AnswersOf(BackgroundBestPlay& source) {
    Answers answers;
    if (source.IsReady()) {
        answers.origin = source.GetOrigin();
        answers.choices = source.Choices(MidGame(), Faces, 2);
    }
    return answers;
}

Answers AskWith(const fs::path& file) {
    BackgroundBestPlay source;
    source.Prepare([file] { return file; }, AllCores(), true);
    return AnswersOf(source);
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

struct Damage {
    const char* name;
    std::string bytes;
};

// How many of those damages are followed through to the table made again. Every one is refused;
// the sanitized build, which takes several times as long to make a table, makes it for the first
// only, since what follows a refusal is the same whichever damage it was.
#ifdef NDEBUG
constexpr std::size_t DamagesMadeAgain = 5;
#else
constexpr std::size_t DamagesMadeAgain = 1;
#endif

// The tests' shared table's bytes: a good table's file.
std::string GoodTable() {
    return quinbo_run::ReadFile(quinbo_run::SharedBestPlayTable());
}

// A good table's file spoilt in each way a cache or a download can be.
std::vector<Damage> DamagesOf(const std::string& good) {
    std::string flipped = good;
    flipped[good.size() / 2] = static_cast<char>(flipped[good.size() / 2] ^ 0x10);
    std::string older = good;
    const std::uint32_t version = StrategyTable::FormatVersion - 1;
    std::memcpy(older.data() + 4, &version, sizeof(version));
    return {
        {"one byte flipped", flipped},
        {"cut short", good.substr(0, good.size() - 100)},
        {"an older version", older},
        {"another program's file", "SQLite format 3\0 and so on"},
        {"empty", ""},
    };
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
    const std::string good = GoodTable();
    Write(file, good);
    const Answers loaded = AskWith(file);
    ASSERT_EQ(loaded.origin, Origin::Loaded);

    const std::vector<Damage> damages = DamagesOf(good);
    for (std::size_t i = 0; i < damages.size(); ++i) {
        SCOPED_TRACE(damages[i].name);
        Write(file, damages[i].bytes);
        StrategyTable table;
        EXPECT_FALSE(LoadStrategyTable(file, table));
        if (i < DamagesMadeAgain) {
            const Answers answers = AskWith(file);
            EXPECT_EQ(answers.origin, Origin::Computed);
            EXPECT_EQ(TotalsOf(answers.choices), TotalsOf(loaded.choices));
            EXPECT_EQ(quinbo_run::ReadFile(file), good);
        }
    }
}

TEST(BestPlayCache, TheTableThatTheNativeGameWritesForTheBrowserIsTheCacheFile) {
    quinbo_run::TestFolder folder("best-play-written");
    const fs::path file = folder.GetPath() / "written.table";
    const quinbo_run::Outcome written =
        quinbo_run::Run(folder.GetPath(), {"--write-best-play-table", file.string()});
    ASSERT_EQ(written.status, 0) << written.err;
    EXPECT_NE(written.out.find(" bytes; table: "), std::string::npos) << written.out;

    // The shared table is a cache file that the game's source made.
    const fs::path cache = quinbo_run::SharedBestPlayTable();
    EXPECT_EQ(quinbo_run::ReadFile(file), quinbo_run::ReadFile(cache));
    const Answers loaded = AskWith(file);
    EXPECT_EQ(loaded.origin, Origin::Loaded);
    EXPECT_EQ(TotalsOf(loaded.choices), TotalsOf(AskWith(cache).choices));
}

// The browser's way: nothing computed at first; the table handed in once the page has it.
class ShippedTable : public testing::Test {
protected:
    void SetUp() override {
        good = GoodTable();
        expected = AskWith(quinbo_run::SharedBestPlayTable()).choices;
    }

    // A source as the browser prepares it, over the cache file of this folder.
    void Prepare(BackgroundBestPlay& source, bool firstQuestionWaits = false) {
        source.Prepare([this] { return cache; }, AllCores(), firstQuestionWaits);
        source.AwaitShipped();
    }

    // A shipped file holding these bytes.
    fs::path Shipped(const std::string& bytes) {
        Write(shipped, bytes);
        return shipped;
    }

    quinbo_run::TestFolder folder{"best-play-shipped"};
    fs::path cache = folder.GetPath() / "best-play.table";
    fs::path shipped = folder.GetPath() / "fetched.table";
    std::string good;
    std::vector<BestPlayChoice> expected;
};

TEST_F(ShippedTable, IsWantedUntilItComesThenKeptAsTheCacheAndUsed) {
    BackgroundBestPlay source;
    Prepare(source);
    EXPECT_FALSE(source.IsReady());
    EXPECT_TRUE(source.WantsShipped());
    EXPECT_TRUE(source.Choices(MidGame(), Faces, 2).empty());
    EXPECT_FALSE(fs::exists(cache));

    source.Deliver(Shipped(good));
    EXPECT_FALSE(source.WantsShipped());
    const Answers answers = AnswersOf(source);
    EXPECT_EQ(answers.origin, Origin::Shipped);
    EXPECT_EQ(TotalsOf(answers.choices), TotalsOf(expected));
    EXPECT_EQ(quinbo_run::ReadFile(cache), good);
    EXPECT_FALSE(fs::exists(shipped));

    BackgroundBestPlay later;
    Prepare(later);
    EXPECT_FALSE(later.WantsShipped());
    EXPECT_EQ(AnswersOf(later).origin, Origin::Loaded);
}

TEST_F(ShippedTable, ADamagedOrForeignShippedFileIsRefusedAndTheTableMadeAtTheNextQuestion) {
    const std::vector<Damage> damages = DamagesOf(good);
    for (std::size_t i = 0; i < damages.size(); ++i) {
        SCOPED_TRACE(damages[i].name);
        fs::remove(cache);
        BackgroundBestPlay source;
        Prepare(source);
        ASSERT_TRUE(source.WantsShipped());
        source.Deliver(Shipped(damages[i].bytes));
        EXPECT_FALSE(source.WantsShipped());
        EXPECT_FALSE(fs::exists(shipped));
        EXPECT_FALSE(fs::exists(cache));
        EXPECT_EQ(source.GetOrigin(), Origin::None);
        if (i >= DamagesMadeAgain) {
            continue;
        }
        const Answers answers = AnswersOf(source);
        EXPECT_EQ(answers.origin, Origin::Computed);
        EXPECT_EQ(TotalsOf(answers.choices), TotalsOf(expected));
        EXPECT_EQ(quinbo_run::ReadFile(cache), good);
    }
}

TEST_F(ShippedTable, AFailedFetchOrARunThatCannotWaitMakesTheTable) {
    BackgroundBestPlay unfetched;
    Prepare(unfetched);
    ASSERT_TRUE(unfetched.WantsShipped());
    unfetched.Deliver(std::nullopt);
    EXPECT_EQ(AnswersOf(unfetched).origin, Origin::Computed);

    fs::remove(cache);
    BackgroundBestPlay driven;
    Prepare(driven, true);
    const Answers answers = AnswersOf(driven);
    EXPECT_EQ(answers.origin, Origin::Computed);
    EXPECT_EQ(TotalsOf(answers.choices), TotalsOf(expected));
    // What comes afterwards changes nothing.
    driven.Deliver(Shipped(good));
    EXPECT_EQ(driven.GetOrigin(), Origin::Computed);
    EXPECT_FALSE(fs::exists(shipped));
}

TEST_F(ShippedTable, ADamagedStoredCopyIsReplacedByTheShippedOne) {
    std::string damaged = good;
    damaged[100] = static_cast<char>(damaged[100] ^ 0x01);
    Write(cache, damaged);
    BackgroundBestPlay source;
    Prepare(source);
    ASSERT_TRUE(source.WantsShipped());
    source.Deliver(Shipped(good));
    EXPECT_EQ(AnswersOf(source).origin, Origin::Shipped);
    EXPECT_EQ(quinbo_run::ReadFile(cache), good);
}

TEST(BestPlayCache, ASourceNotPreparedIsNeverReadyAndAnswersNothing) {
    BackgroundBestPlay source;
    EXPECT_FALSE(source.IsReady());
    EXPECT_FALSE(source.WaitUntilReady());
    EXPECT_FALSE(source.ExpectedFinalTotal(MidGame()).has_value());
    EXPECT_TRUE(source.Choices(MidGame(), Faces, 2).empty());
}

}  // namespace
