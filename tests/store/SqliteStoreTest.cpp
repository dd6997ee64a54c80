// Tests of SqliteStore on real SQLite files, each test in a temporary directory of its own,
// including damaged files, unwritable places, failed writes and a writer killed mid-write.
#include "host/store/SqliteStore.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <regex>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

namespace {

namespace fs = std::filesystem;

using Value = std::variant<std::int32_t, std::string>;

std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The bytes of a file, or the names and bytes of what a folder holds, to compare a moved place.
std::string Contents(const fs::path& path) {
    if (!fs::is_directory(path)) {
        return ReadBytes(path);
    }
    std::string all;
    for (const auto& entry : fs::recursive_directory_iterator(path)) {
        all += entry.path().filename().string() + ": " +
               (entry.is_directory() ? std::string() : ReadBytes(entry.path())) + "\n";
    }
    return all;
}

void WriteBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Runs SQL on a file directly, the way another program (or a damaged disk) would leave it.
void RunSql(const fs::path& path, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

int StoreLines(const std::string& output) {
    std::istringstream lines(output);
    int count = 0;
    for (std::string line; std::getline(lines, line);) {
        count += line.rfind("quinbo: store: ", 0) == 0 ? 1 : 0;
    }
    return count;
}

void Write(SqliteStore& store, const std::string& key, const Value& value) {
    if (const auto* number = std::get_if<std::int32_t>(&value)) {
        store.SetInt(key, *number);
    } else {
        store.SetString(key, std::get<std::string>(value));
    }
}

// Checks the key's kind and value through every read, including the reads of the other kind.
void ExpectHolds(const SqliteStore& store, const std::string& key, const Value& value) {
    EXPECT_TRUE(store.HasKey(key));
    if (const auto* number = std::get_if<std::int32_t>(&value)) {
        EXPECT_TRUE(store.HoldsInt(key));
        EXPECT_FALSE(store.HoldsString(key));
        EXPECT_EQ(store.GetInt(key), *number);
        EXPECT_EQ(store.GetString(key), "");
    } else {
        EXPECT_TRUE(store.HoldsString(key));
        EXPECT_FALSE(store.HoldsInt(key));
        EXPECT_EQ(store.GetString(key), std::get<std::string>(value));
        EXPECT_EQ(store.GetInt(key), 0);
    }
}

// A text whose every position differs from its neighbours, so that a cut anywhere shows.
std::string LongText(std::size_t length) {
    std::string text;
    for (std::size_t i = 0; i < length; ++i) {
        text += static_cast<char>('a' + i % 26);
    }
    return text;
}

std::string Stamp(std::time_t when) {
    std::tm local{};
    localtime_r(&when, &local);
    char text[32] = {};
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

class SqliteStoreTest : public testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "quinbo-store-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        _dir = pattern;
    }
    void TearDown() override {
        std::error_code error;
        fs::permissions(_dir, fs::perms::owner_all, fs::perm_options::add, error);
        fs::remove_all(_dir, error);
    }

    const fs::path& Dir() const { return _dir; }
    fs::path StorePath() const { return _dir / "prefs.db"; }

    // The files beside a store that it moved aside.
    static std::vector<fs::path> DamagedFiles(const fs::path& store) {
        std::vector<fs::path> found;
        const std::string prefix = store.filename().string() + ".damaged-";
        for (const auto& entry : fs::directory_iterator(store.parent_path())) {
            if (entry.path().filename().string().rfind(prefix, 0) == 0) {
                found.push_back(entry.path());
            }
        }
        return found;
    }

private:
    fs::path _dir;
};

TEST_F(SqliteStoreTest, AbsentKeysReadAsZeroAndEmptyInAFreshStore) {
    const fs::path path = Dir() / "missing" / "folders" / "prefs.db";
    testing::internal::CaptureStderr();
    SqliteStore store(path);
    EXPECT_EQ(StoreLines(testing::internal::GetCapturedStderr()), 0);
    EXPECT_TRUE(store.IsPersistent());
    EXPECT_TRUE(fs::is_regular_file(path));

    store.SetInt("present", 4);
    for (const std::string key : {"absent", ""}) {
        SCOPED_TRACE(key);
        EXPECT_FALSE(store.HasKey(key));
        EXPECT_FALSE(store.HoldsInt(key));
        EXPECT_FALSE(store.HoldsString(key));
        EXPECT_EQ(store.GetInt(key), 0);
        EXPECT_EQ(store.GetString(key), "");
    }
}

TEST_F(SqliteStoreTest, ValuesRoundTripLiterallyAndOutliveTheStore) {
    struct Case {
        const char* name;
        std::string key;
        Value value;
    };
    const std::vector<Case> cases = {
        {"zero", "volume", 0},
        {"lowest", "lowest", std::numeric_limits<std::int32_t>::min()},
        {"highest", "highest", std::numeric_limits<std::int32_t>::max()},
        {"negative", "offset", -42},
        {"text zero", "seat", std::string("0")},
        {"empty text", "nickname", std::string()},
        {"long text", "player", LongText(10000)},
        {"long key", LongText(10000), 7},
        {"non-ASCII text", "greeting", std::string("Würfel 🎲 サイコロ Ωμέγα")},
        {"non-ASCII key", "spieler·名前", 3},
        {"text with a NUL", "nul", std::string("a\0b", 3)},
        {"SQL in the key", "x'); DROP TABLE prefs; --", std::string("literal")},
        {"quotes in the key", R"(it's "quoted" \ `too`)", 11},
        {"empty key", "", 5},
    };

    SqliteStore writer(StorePath());
    for (const Case& c : cases) {
        Write(writer, c.key, c.value);
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectHolds(writer, c.key, c.value);
    }

    // A second store on the file reads it from disk, not from the first one's memory.
    testing::internal::CaptureStderr();
    SqliteStore reader(StorePath());
    EXPECT_EQ(StoreLines(testing::internal::GetCapturedStderr()), 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectHolds(reader, c.key, c.value);
    }
}

TEST_F(SqliteStoreTest, DefaultViewsAreEmptyTexts) {
    // A default view points nowhere; bound as it is, it would be SQL NULL rather than a text.
    SqliteStore store(StorePath());
    store.SetInt(std::string_view(), 5);
    store.SetString("unset", std::string_view());
    ExpectHolds(store, "", 5);
    ExpectHolds(store, "unset", std::string());
}

TEST_F(SqliteStoreTest, AKeyNeverChangesKind) {
    struct Case {
        const char* name;
        std::string key;
        Value first;
        Value otherKind;
        Value sameKind;
    };
    const std::vector<Case> cases = {
        {"text over an integer", "coins", 5, std::string("five"), 6},
        {"integer over a text", "name", std::string("Ann"), 9, std::string("Bea")},
        {"zero over an empty text", "blank", std::string(), 0, std::string("x")},
        {"empty text over zero", "none", 0, std::string(), -1},
    };

    SqliteStore store(StorePath());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Write(store, c.key, c.first);
        testing::internal::CaptureStderr();
        Write(store, c.key, c.otherKind);
        EXPECT_EQ(StoreLines(testing::internal::GetCapturedStderr()), 1);
        ExpectHolds(store, c.key, c.first);
        ExpectHolds(SqliteStore(StorePath()), c.key, c.first);

        testing::internal::CaptureStderr();
        Write(store, c.key, c.sameKind);
        EXPECT_EQ(StoreLines(testing::internal::GetCapturedStderr()), 0);
        ExpectHolds(SqliteStore(StorePath()), c.key, c.sameKind);
    }
}

TEST_F(SqliteStoreTest, ADamagedFileIsMovedAsideAndAFreshStoreStarts) {
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> damage;
    };
    const std::vector<Case> cases = {
        {"a folder in its place",
         [](const fs::path& path) {
             fs::create_directory(path);
             WriteBytes(path / "inside", "kept");
         }},
        {"garbage bytes",
         [](const fs::path& path) {
             std::string garbage;
             while (garbage.size() < 8192) {
                 garbage += "these bytes were never a database; ";
             }
             WriteBytes(path, garbage);
         }},
        {"a truncated store",
         [](const fs::path& path) {
             {
                 SqliteStore store(path);
                 store.SetInt("volume", 3);
                 for (int i = 0; i < 40; ++i) {
                     store.SetString("line" + std::to_string(i), LongText(1000));
                 }
             }
             const std::string whole = ReadBytes(path);
             ASSERT_GT(whole.size(), 8u * 4096u);
             WriteBytes(path, whole.substr(0, whole.size() / 2));
         }},
        {"another program's database",
         [](const fs::path& path) {
             RunSql(path,
                    "CREATE TABLE scores(player TEXT, points INTEGER);"
                    "INSERT INTO scores VALUES ('volume', 12);");
         }},
        {"a store whose columns have other kinds",
         [](const fs::path& path) {
             SqliteStore{path};
             RunSql(path,
                    "DROP TABLE prefs; CREATE TABLE prefs(key TEXT PRIMARY KEY, kind TEXT, "
                    "int_value BLOB, text_value BLOB);"
                    "INSERT INTO prefs VALUES ('volume', 'int', x'00ff', NULL);");
         }},
        {"a value of the wrong kind",
         [](const fs::path& path) {
             SqliteStore(path).SetInt("volume", 3);
             RunSql(path,
                    "PRAGMA ignore_check_constraints = ON;"
                    "UPDATE prefs SET int_value = 'loud' WHERE key = 'volume';");
         }},
    };

    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        const fs::path folder = Dir() / std::to_string(i);
        fs::create_directory(folder);
        const fs::path path = folder / "prefs.db";
        cases[i].damage(path);
        const std::string before = Contents(path);

        testing::internal::CaptureStderr();
        SqliteStore store(path);
        const std::string output = testing::internal::GetCapturedStderr();

        const std::vector<fs::path> damaged = DamagedFiles(path);
        ASSERT_EQ(damaged.size(), 1u);
        EXPECT_TRUE(std::regex_match(damaged[0].filename().string(),
                                     std::regex(R"(prefs\.db\.damaged-\d{8}-\d{6})")));
        EXPECT_EQ(Contents(damaged[0]), before);
        EXPECT_EQ(StoreLines(output), 1);
        EXPECT_NE(output.find(damaged[0].string()), std::string::npos) << output;

        EXPECT_TRUE(store.IsPersistent());
        EXPECT_FALSE(store.HasKey("volume"));
        store.SetInt("volume", 8);
        testing::internal::CaptureStderr();
        SqliteStore reopened(path);
        EXPECT_EQ(StoreLines(testing::internal::GetCapturedStderr()), 0);
        ExpectHolds(reopened, "volume", 8);
        EXPECT_EQ(DamagedFiles(path).size(), 1u);
    }
}

TEST_F(SqliteStoreTest, AFileThatCannotBeOpenedTakesItsJournalAside) {
    fs::create_directory(StorePath());
    fs::path journal = StorePath();
    journal += "-journal";
    WriteBytes(journal, "the journal of whatever was there");

    SqliteStore store(StorePath());
    EXPECT_TRUE(store.IsPersistent());
    fs::path moved;
    for (const fs::path& name : DamagedFiles(StorePath())) {
        moved = fs::is_directory(name) ? name : moved;
    }
    ASSERT_FALSE(moved.empty());
    moved += "-journal";
    EXPECT_EQ(ReadBytes(moved), "the journal of whatever was there");
    EXPECT_FALSE(fs::exists(journal));
}

TEST_F(SqliteStoreTest, EarlierDamagedFilesAreNeverOverwritten) {
    // Files already holding the names of the next few seconds force the store to count past them.
    const std::time_t now = std::time(nullptr);
    std::vector<fs::path> earlier;
    for (std::time_t second = now - 1; second <= now + 5; ++second) {
        fs::path name = StorePath();
        name += ".damaged-" + Stamp(second);
        WriteBytes(name, "earlier " + name.string());
        earlier.push_back(name);
    }

    for (const std::string garbage : {"first garbage", "second garbage"}) {
        WriteBytes(StorePath(), std::string(4096, garbage[0]) + garbage);
        SqliteStore store(StorePath());
        EXPECT_TRUE(store.IsPersistent());
    }

    for (const fs::path& name : earlier) {
        EXPECT_EQ(ReadBytes(name), "earlier " + name.string());
    }
    std::vector<std::string> moved;
    for (const fs::path& name : DamagedFiles(StorePath())) {
        if (std::find(earlier.begin(), earlier.end(), name) == earlier.end()) {
            moved.push_back(ReadBytes(name));
        }
    }
    std::sort(moved.begin(), moved.end());
    EXPECT_EQ(moved, (std::vector<std::string>{std::string(4096, 'f') + "first garbage",
                                               std::string(4096, 's') + "second garbage"}));
}

// Checks a store that cannot have a file: it says so once and still keeps values until it ends.
void ExpectInMemory(const fs::path& path) {
    testing::internal::CaptureStderr();
    SqliteStore store(path);
    EXPECT_EQ(StoreLines(testing::internal::GetCapturedStderr()), 1);
    EXPECT_FALSE(store.IsPersistent());
    store.SetInt("volume", 6);
    store.SetString("volume", "loud");
    ExpectHolds(store, "volume", 6);
}

TEST_F(SqliteStoreTest, AFolderThatCannotBeMadeFallsBackToMemory) {
    const fs::path blocker = Dir() / "blocker";
    WriteBytes(blocker, "a file where a folder should be");

    ExpectInMemory(blocker / "prefs.db");
    EXPECT_EQ(ReadBytes(blocker), "a file where a folder should be");
    EXPECT_EQ(std::distance(fs::directory_iterator(Dir()), fs::directory_iterator()), 1);
}

TEST_F(SqliteStoreTest, AReadOnlyFolderFallsBackToMemory) {
    fs::permissions(Dir(), fs::perms::owner_read | fs::perms::owner_exec);
    if (access(Dir().c_str(), W_OK) == 0) {
        GTEST_SKIP() << "this user may write into read-only folders";
    }
    ExpectInMemory(StorePath());
    EXPECT_FALSE(fs::exists(StorePath()));
}

TEST_F(SqliteStoreTest, AWriterKilledMidWriteLosesNoWriteThatReturned) {
    int confirmations[2];
    ASSERT_EQ(pipe(confirmations), 0);
    const pid_t writer = fork();
    ASSERT_NE(writer, -1);
    if (writer == 0) {
        close(confirmations[0]);
        SqliteStore store(StorePath());
        const std::string line = LongText(5000);
        for (std::int32_t i = 0; i < 1000; ++i) {
            store.SetString("line" + std::to_string(i), line + std::to_string(i));
            store.SetInt("count", i);
            if (write(confirmations[1], &i, sizeof i) != sizeof i) {
                _exit(1);
            }
        }
        _exit(0);
    }
    close(confirmations[1]);
    std::int32_t last = -1;
    for (std::int32_t received = 0; received < 30; ++received) {
        if (read(confirmations[0], &last, sizeof last) != sizeof last) {
            break;
        }
    }
    // A journal on disk means a write is under way: the kill lands inside its transaction.
    fs::path journal = StorePath();
    journal += "-journal";
    int status = 0;
    bool ended = false;
    while (!ended && !fs::exists(journal)) {
        ended = waitpid(writer, &status, WNOHANG) == writer;
    }
    kill(writer, SIGKILL);
    if (!ended) {
        waitpid(writer, &status, 0);
    }
    // What the writer sent before it died had returned too.
    for (std::int32_t sent = 0; read(confirmations[0], &sent, sizeof sent) == sizeof sent;) {
        last = sent;
    }
    close(confirmations[0]);
    ASSERT_TRUE(WIFSIGNALED(status))
        << "the writer ended before a journal showed a write under way";
    ASSERT_GE(last, 29);

    testing::internal::CaptureStderr();
    SqliteStore store(StorePath());
    EXPECT_EQ(StoreLines(testing::internal::GetCapturedStderr()), 0);
    EXPECT_TRUE(DamagedFiles(StorePath()).empty());
    EXPECT_GE(store.GetInt("count"), last);
    for (std::int32_t i = 0; i <= last; ++i) {
        ASSERT_EQ(store.GetString("line" + std::to_string(i)), LongText(5000) + std::to_string(i));
    }
}

TEST_F(SqliteStoreTest, AWriteThatFailsIsLoggedAndLeavesTheFileWhole) {
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        SqliteStore store(StorePath());
        store.SetString("kept", "old");
        // A file size limit at the current size makes the next write fail as a full disk would.
        signal(SIGXFSZ, SIG_IGN);
        const auto size = static_cast<rlim_t>(fs::file_size(StorePath()));
        const rlimit limit{size, size};
        setrlimit(RLIMIT_FSIZE, &limit);
        testing::internal::CaptureStderr();
        store.SetString("big", LongText(1 << 20));
        const int lines = StoreLines(testing::internal::GetCapturedStderr());
        const int failures = (lines == 1 ? 0 : 1) | (store.HasKey("big") ? 2 : 0) |
                             (store.GetString("kept") == "old" ? 0 : 4);
        _exit(failures);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: not one line logged, 2: the failed write is seen, "
                                         "4: the earlier write is lost";

    testing::internal::CaptureStderr();
    SqliteStore store(StorePath());
    EXPECT_EQ(StoreLines(testing::internal::GetCapturedStderr()), 0);
    EXPECT_TRUE(DamagedFiles(StorePath()).empty());
    ExpectHolds(store, "kept", std::string("old"));
    EXPECT_FALSE(store.HasKey("big"));
}

}  // namespace
