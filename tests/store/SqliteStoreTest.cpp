// Tests of SqliteStore on real SQLite files, each test in a temporary directory of its own,
// including damaged files, unwritable places, failed writes and a writer killed mid-write.
#include "host/store/SqliteStore.h"
#include "support/PlaceIdentity.h"

#include <gtest/gtest.h>
#include <sched.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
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

// A file that is missing or cannot be opened reads as an empty string, without an error.
std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The bytes of a file, or the names and bytes of what a folder holds, to compare a moved place.
std::string Contents(const fs::path& path) {
    // This test follows links, so a link to a folder gives what the folder holds.
    if (!fs::is_directory(path)) {
        return ReadBytes(path);
    }
    std::string all;
    // Only file names are recorded, not their paths, so a folder that was moved still compares
    // equal to what it was.
    for (const auto& entry : fs::recursive_directory_iterator(path)) {
        all += entry.path().filename().string() + ": " +
               (entry.is_directory() ? std::string() : ReadBytes(entry.path())) + "\n";
    }
    return all;
}

// What was there is replaced whole. The tests cut a file short by passing the first part of its
// own bytes, which are read before the file is opened for writing.
void WriteBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Runs SQL on a file directly, the way another program (or a damaged disk) would leave it.
void RunSql(const fs::path& path, const char* sql) {
    // A failed open leaves only this helper, not the test that called it. Failing SQL is reported
    // before the close, since the message belongs to the connection.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

// Only lines that begin with the store's prefix are counted: rfind with position 0 looks at the
// start of the line alone. Other output on standard error therefore does not disturb the counts.
int StoreLines(const std::string& output) {
    std::istringstream lines(output);
    int count = 0;
    for (std::string line; std::getline(lines, line);) {
        count += line.rfind("quinbo: store: ", 0) == 0 ? 1 : 0;
    }
    return count;
}

// The alternative that the variant holds picks the setter, so the same table of cases can drive
// both kinds.
void Write(SqliteStore& store, const std::string& key, const Value& value) {
    if (const auto* number = std::get_if<std::int32_t>(&value)) {
        store.SetInt(key, *number);
    } else {
        store.SetString(key, std::get<std::string>(value));
    }
}

// Checks the key's kind and value through every read, including the reads of the other kind.
void ExpectHolds(const SqliteStore& store, const std::string& key, const Value& value) {
    // Reading a key as the other kind gives 0 or an empty text, never a conversion. A stored 0 or
    // "" gives those same answers, so for them only HasKey and the two Holds calls tell a kept
    // value from an absent one.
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
    // The letters run from a to z and start again, so LongText(28) ends in "zab".
    std::string text;
    for (std::size_t i = 0; i < length; ++i) {
        text += static_cast<char>('a' + i % 26);
    }
    return text;
}

// Eight digits of the day, a hyphen and six of the time, in local time: 15 characters, well within
// the buffer. EarlierDamagedFilesAreNeverOverwritten depends on this matching the names that the
// store gives to files it moves aside.
std::string Stamp(std::time_t when) {
    std::tm local{};
    localtime_r(&when, &local);
    char text[32] = {};
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

// Gives each test an empty folder and removes it afterwards, along with whatever the store left
// there.
class SqliteStoreTest : public testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the name it chose over the six X characters, so it needs a string it can
        // change, and the folder's name is known only after the call.
        std::string pattern = (fs::temp_directory_path() / "quinbo-store-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        _dir = pattern;
    }
    // Some tests take the right to write away from the folder, and without it the entries could
    // not be deleted, so the owner's rights come back first. The calls take an error code so that
    // a failed cleanup does not throw.
    void TearDown() override {
        std::error_code error;
        fs::permissions(_dir, fs::perms::owner_all, fs::perm_options::add, error);
        fs::remove_all(_dir, error);
    }

    const fs::path& Dir() const { return _dir; }
    // The store's path in a folder of the case's own.
    fs::path CaseStorePath(std::size_t i) const {
        // With a folder for each case, files moved aside by one case are not counted in the next.
        // Asking again for the same number gives the same path.
        const fs::path folder = _dir / std::to_string(i);
        fs::create_directory(folder);
        return folder / "prefs.db";
    }
    fs::path StorePath() const { return _dir / "prefs.db"; }

    // The files beside a store that it moved aside.
    static std::vector<fs::path> DamagedFiles(const fs::path& store) {
        // A journal moved along with its store carries the same prefix and is listed too, so a
        // caller that wants the database alone has to sort it out.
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
    // Neither of the two folders exists yet: opening the store has to make them as well as the
    // file.
    const fs::path path = Dir() / "missing" / "folders" / "prefs.db";
    testing::internal::CaptureStderr();
    SqliteStore store(path);
    // Starting a new store is ordinary and logs nothing, which sets it apart from every repair or
    // fallback tested below.
    EXPECT_EQ(StoreLines(testing::internal::GetCapturedStderr()), 0);
    EXPECT_TRUE(store.IsPersistent());
    EXPECT_TRUE(fs::is_regular_file(path));

    // One key is present so that the absent ones are looked up in a store that does hold
    // something. The empty key is absent like any other until it is written.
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
    // The cases share one store, so their keys must all differ or a later case would overwrite an
    // earlier one. The text with a NUL is built with its length, 3, because a plain literal would
    // end at the "a".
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
    // Everything is written before anything is checked, so a key that harmed its neighbours, such
    // as the one with SQL in it, would show in their values.
    for (const Case& c : cases) {
        Write(writer, c.key, c.value);
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectHolds(writer, c.key, c.value);
    }

    // A second store on the file reads it from disk, not from the first one's memory.
    testing::internal::CaptureStderr();
    // The writer is still open here, so the values must have reached the file when each write
    // returned, not when the store closed.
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
    // The keys are read back through ordinary empty strings, which must name the same key and hold
    // the same text as the default views did.
    ExpectHolds(store, "", 5);
    ExpectHolds(store, "unset", std::string());
}

// The first write settles whether a key holds a number or a text. A write of the other kind is
// refused with one line in the log and changes nothing, in memory or on disk.
TEST_F(SqliteStoreTest, AKeyNeverChangesKind) {
    struct Case {
        const char* name;
        std::string key;
        Value first;
        Value otherKind;
        Value sameKind;
    };
    // The last two cases use 0 and the empty text, the values an absent key reads as. A check that
    // looked at values instead of kinds would let them through.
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
        // A new store on the same file shows that the refused write did not get to disk either.
        ExpectHolds(SqliteStore(StorePath()), c.key, c.first);

        testing::internal::CaptureStderr();
        // The refusal must not lock the key: a value of its own kind is still taken, and without a
        // message.
        Write(store, c.key, c.sameKind);
        EXPECT_EQ(StoreLines(testing::internal::GetCapturedStderr()), 0);
        ExpectHolds(SqliteStore(StorePath()), c.key, c.sameKind);
    }
}

// A store of ours with its first page overwritten after the header, which keeps our mark.
void OverwriteFirstPage(const fs::path& path, char filler) {
    // The unnamed store closes at the end of this statement, so the file is complete and no longer
    // in use when its bytes are changed.
    SqliteStore(path).SetInt("volume", 3);
    // Opening for both reading and writing keeps the existing bytes; for writing alone the stream
    // would empty the file first.
    std::fstream file(path, std::ios::binary | std::ios::in | std::ios::out);
    // An SQLite file starts with a header of 100 bytes, which includes the application id.
    // Everything after it on the first page, 4096 - 100 = 3996 bytes, is replaced, so the file
    // still says whose it is but its tables cannot be read.
    file.seekp(100);
    file << std::string(4096 - 100, filler);
}

TEST_F(SqliteStoreTest, ADamagedStoreOfOursIsMovedAsideAndAFreshStoreStarts) {
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> damage;
    };
    const std::vector<Case> cases = {
        {"a truncated store",
         [](const fs::path& path) {
             {
                 // The inner block closes the store before its bytes are read.
                 SqliteStore store(path);
                 store.SetInt("volume", 3);
                 // 40 texts of 1000 characters take at least 40000 bytes, more than the 8 * 4096 =
                 // 32768 asserted below. Half of the file is then several whole pages, with a
                 // header that promises more than is there.
                 for (int i = 0; i < 40; ++i) {
                     store.SetString("line" + std::to_string(i), LongText(1000));
                 }
             }
             const std::string whole = ReadBytes(path);
             ASSERT_GT(whole.size(), 8u * 4096u);
             WriteBytes(path, whole.substr(0, whole.size() / 2));
         }},
        {"its first page overwritten", [](const fs::path& path) { OverwriteFirstPage(path, 'Z'); }},
        // SQLite itself would take a file shorter than a page for an empty database.
        {"cut to one byte",
         [](const fs::path& path) {
             // The byte that remains is the "S" that starts each SQLite header, and that is enough
             // for the file to be moved aside. The single "x" in the next test is left where it
             // is.
             SqliteStore(path).SetInt("volume", 3);
             WriteBytes(path, ReadBytes(path).substr(0, 1));
         }},
        {"cut inside its header",
         [](const fs::path& path) {
             // 60 bytes keep SQLite's opening text but end before the application id, which stands
             // at byte 68.
             SqliteStore(path).SetInt("volume", 3);
             WriteBytes(path, ReadBytes(path).substr(0, 60));
         }},
    };

    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        const fs::path path = CaseStorePath(i);
        cases[i].damage(path);
        // Taken after the damage, so that the moved file can be compared with exactly what the
        // store found.
        const std::string before = Contents(path);

        testing::internal::CaptureStderr();
        SqliteStore store(path);
        const std::string output = testing::internal::GetCapturedStderr();

        const std::vector<fs::path> damaged = DamagedFiles(path);
        // An assertion rather than an expectation, as the first entry is used right below.
        ASSERT_EQ(damaged.size(), 1u);
        EXPECT_TRUE(std::regex_match(damaged[0].filename().string(),
                                     std::regex(R"(prefs\.db\.damaged-\d{8}-\d{6})")));
        EXPECT_EQ(Contents(damaged[0]), before);
        EXPECT_EQ(StoreLines(output), 1);
        // The message has to give the full path of the moved file, so that a player can find it.
        EXPECT_NE(output.find(damaged[0].string()), std::string::npos) << output;

        EXPECT_TRUE(store.IsPersistent());
        // Nothing is carried over from a file that cannot be read: the fresh store starts empty.
        EXPECT_FALSE(store.HasKey("volume"));
        store.SetInt("volume", 8);
        testing::internal::CaptureStderr();
        // A second opening must find an ordinary store: nothing to log and no second file moved
        // aside.
        SqliteStore reopened(path);
        EXPECT_EQ(StoreLines(testing::internal::GetCapturedStderr()), 0);
        ExpectHolds(reopened, "volume", 8);
        EXPECT_EQ(DamagedFiles(path).size(), 1u);
    }
}

// What a place is, to the byte (a folder with what it holds), without opening a FIFO or socket.
std::string Identity(const fs::path& path) {
    // The status is taken without following links. A link to a folder is thus identified as the
    // link it is, and only a real folder has its contents added.
    return fs::is_directory(fs::symlink_status(path)) ? PlaceIdentity(path) + Contents(path)
                                                      : PlaceIdentity(path);
}

// A listening socket at that path, as another program would leave one.
void MakeSocket(const fs::path& path) {
    const int socketFile = socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(socketFile, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The address holds only a short path, about a hundred characters, and one place must stay
    // free for the ending NUL; hence the strict comparison.
    ASSERT_LT(path.string().size(), sizeof address.sun_path);
    // The address was zeroed, so copying one character less than fits leaves the text ended.
    std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
    // It is bind that creates the file at the path, and the file stays after the socket is closed.
    ASSERT_EQ(bind(socketFile, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    close(socketFile);
}

TEST_F(SqliteStoreTest, APlaceThatIsNotOurStoreIsNeverTouched) {
    struct Case {
        const char* name;
        // Makes the place at the store's path; `outside` is a folder beside the store's one.
        std::function<void(const fs::path& path, const fs::path& outside)> make;
    };
    // The places range from things that are not files to databases that look close to ours. Each
    // must be left as it was while the game goes on in memory.
    const std::vector<Case> cases = {
        {"a folder with a file",
         [](const fs::path& path, const fs::path&) {
             fs::create_directory(path);
             WriteBytes(path / "inside", "kept");
         }},
        {"a FIFO",
         [](const fs::path& path, const fs::path&) { ASSERT_EQ(mkfifo(path.c_str(), 0600), 0); }},
        {"a socket", [](const fs::path& path, const fs::path&) { MakeSocket(path); }},
        {"a text file",
         [](const fs::path& path, const fs::path&) {
             WriteBytes(path, "these bytes were never a database\n");
         }},
        {"one byte of text", [](const fs::path& path, const fs::path&) { WriteBytes(path, "x"); }},
        {"another program's database",
         [](const fs::path& path, const fs::path&) {
             RunSql(path,
                    "CREATE TABLE scores(player TEXT, points INTEGER);"
                    "INSERT INTO scores VALUES ('volume', 12);");
         }},
        {"another program's database with a table named prefs",
         [](const fs::path& path, const fs::path&) {
             // The table's name matches ours but its columns do not: a table called prefs does not
             // make a database ours.
             RunSql(path,
                    "CREATE TABLE prefs(name TEXT PRIMARY KEY, value TEXT);"
                    "INSERT INTO prefs VALUES ('theme', 'dark');");
         }},
        {"a link to another program's database",
         [](const fs::path& path, const fs::path& outside) {
             // The other database lies beyond the link, so the test has to watch both ends: the
             // link in the store's folder and the file outside it.
             RunSql(outside / "theirs.db", "CREATE TABLE scores(player TEXT);");
             fs::create_symlink(outside / "theirs.db", path);
         }},
        {"a link to nothing outside its folder",
         [](const fs::path& path, const fs::path& outside) {
             fs::create_symlink(outside / "nothing.db", path);
         }},
        {"a link to a folder",
         [](const fs::path& path, const fs::path& outside) {
             fs::create_directory(outside / "folder");
             fs::create_directory_symlink(outside / "folder", path);
         }},
        {"a link to a damaged store of ours outside its folder",
         [](const fs::path& path, const fs::path& outside) {
             // This file does bear our mark and would be moved aside if it stood at the path
             // itself. Reached through a link out of the folder, it stays.
             OverwriteFirstPage(outside / "ours.db", 'Z');
             fs::create_symlink(outside / "ours.db", path);
         }},
    };

    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        const fs::path path = CaseStorePath(i);
        const fs::path folder = path.parent_path();
        // Named "0-outside" beside "0", so it is not inside the store's folder, whose entries are
        // counted at the end.
        const fs::path outside = Dir() / (std::to_string(i) + "-outside");
        fs::create_directory(outside);
        cases[i].make(path, outside);
        const std::string before = Identity(path);
        const std::string outsideBefore = Contents(outside);

        // For the damaged store behind a link only the opening is checked, not what CheckPlace
        // answers. The case is recognised by its name, so a new name has to be entered here too.
        if (std::string(cases[i].name) != "a link to a damaged store of ours outside its folder") {
            EXPECT_FALSE(SqliteStore::CheckPlace(path).IsOk());
        }
        testing::internal::CaptureStderr();
        {
            // The store is closed before the log and the place are looked at, so anything it did
            // while closing would show as well.
            SqliteStore store(path);
            EXPECT_FALSE(store.IsPersistent());
            // The game plays on in memory.
            store.SetInt("volume", 6);
            ExpectHolds(store, "volume", 6);
        }
        const std::string output = testing::internal::GetCapturedStderr();
        // One line covers the opening and the write after it: the store does not complain again
        // for each value.
        EXPECT_EQ(StoreLines(output), 1) << output;
        EXPECT_NE(output.find("left it as it is"), std::string::npos) << output;
        EXPECT_EQ(Identity(path), before);
        EXPECT_EQ(Contents(outside), outsideBefore);
        // The place itself must be the only entry: no journal, no moved file and no new database
        // beside it.
        EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
    }
}

// A high score and a name, which damage elsewhere in the file must not cost.
void StoreKeptValues(const fs::path& path) {
    // The store closes on return, so the caller may damage the file straight away.
    SqliteStore store(path);
    store.SetInt("HighScore", 250);
    store.SetString("PlayerOneName", "Ann");
}

// A store in which only the named key went bad.
struct BadRowCase {
    const char* name;
    // Damages a store that holds the good keys; the key it spoils, or empty when none.
    std::function<void(const fs::path&)> damage;
    // The key must be gone after the repair and must be named in the log.
    std::string spoiled;
    // Lines the repair logs, once.
    int lines;
};

TEST_F(SqliteStoreTest, AStoreOfOursWithBadRowsOrAnotherLayoutKeepsEveryReadableRow) {
    // The table's own checks would refuse the bad values, so the first four cases switch them off
    // for their connection. One line is logged for a row that is lost and one for a changed
    // version, id or table, so the last case, which has both, expects 2. An added table or index
    // costs nothing and logs nothing.
    const std::vector<BadRowCase> cases = {
        {"a real number in an integer key",
         [](const fs::path& path) {
             RunSql(path,
                    "PRAGMA ignore_check_constraints = ON;"
                    "UPDATE prefs SET int_value = 1.5 WHERE key = 'nbLives';");
         },
         "nbLives", 1},
        {"a text in an integer column",
         [](const fs::path& path) {
             // SQLite keeps a text that is no number as a text even in an integer column, so the
             // row itself says integer while its value is not one.
             RunSql(path,
                    "PRAGMA ignore_check_constraints = ON;"
                    "UPDATE prefs SET int_value = 'loud' WHERE key = 'nbLives';");
         },
         "nbLives", 1},
        {"an integer past 32 bits",
         [](const fs::path& path) {
             // 4294967296 is 2 to the power of 32. Cut to 32 bits it would be 0, which looks like
             // a real count, so the row has to be dropped rather than shortened.
             RunSql(path,
                    "PRAGMA ignore_check_constraints = ON;"
                    "UPDATE prefs SET int_value = 4294967296 WHERE key = 'nbLives';");
         },
         "nbLives", 1},
        {"an unknown kind",
         [](const fs::path& path) {
             RunSql(path,
                    "PRAGMA ignore_check_constraints = ON;"
                    "UPDATE prefs SET kind = 'real' WHERE key = 'nbLives';");
         },
         "nbLives", 1},
        {"an added table",
         [](const fs::path& path) { RunSql(path, "CREATE TABLE notes(text TEXT);"); }, "", 0},
        {"an added index",
         [](const fs::path& path) { RunSql(path, "CREATE INDEX by_kind ON prefs(kind);"); }, "", 0},
        {"another layout version",
         [](const fs::path& path) { RunSql(path, "PRAGMA user_version = 7;"); }, "", 1},
        {"another application id",
         [](const fs::path& path) { RunSql(path, "PRAGMA application_id = 42;"); }, "", 1},
        {"a table whose columns have other kinds",
         [](const fs::path& path) {
             // Copying the rows out and into a new table leaves prefs with the right column names
             // but without its checks, and lets a blob stand where the number was. The id and
             // version are in the file's header and do not change.
             RunSql(path,
                    "CREATE TABLE old AS SELECT * FROM prefs; DROP TABLE prefs;"
                    "CREATE TABLE prefs(key TEXT PRIMARY KEY, kind TEXT, int_value BLOB, "
                    "text_value BLOB); INSERT INTO prefs SELECT * FROM old; DROP TABLE old;"
                    "UPDATE prefs SET int_value = x'00ff' WHERE key = 'nbLives';");
         },
         "nbLives", 2},
    };

    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        const fs::path path = CaseStorePath(i);
        StoreKeptValues(path);
        {
            // A second opening adds the key that will be spoiled and one more good key. The block
            // closes it before the damage is done.
            SqliteStore store(path);
            store.SetString("PlayerFourName", "Dee");
            store.SetInt("nbLives", 3);
        }
        cases[i].damage(path);

        testing::internal::CaptureStderr();
        SqliteStore store(path);
        const std::string output = testing::internal::GetCapturedStderr();
        EXPECT_EQ(StoreLines(output), cases[i].lines) << output;
        if (!cases[i].spoiled.empty()) {
            // The key must stand in quotes in the message, as "nbLives" does.
            EXPECT_NE(output.find("\"" + cases[i].spoiled + "\""), std::string::npos) << output;
        }
        // Moving the file aside is for files that cannot be read; here the repair happens in
        // place.
        EXPECT_TRUE(DamagedFiles(path).empty());
        EXPECT_TRUE(store.IsPersistent());
        ExpectHolds(store, "HighScore", 250);
        ExpectHolds(store, "PlayerOneName", std::string("Ann"));
        ExpectHolds(store, "PlayerFourName", std::string("Dee"));
        if (cases[i].spoiled.empty()) {
            ExpectHolds(store, "nbLives", 3);
        } else {
            EXPECT_FALSE(store.HasKey(cases[i].spoiled));
        }
        // Whether the key was lost or not, it must take a new number, and the next opening must
        // read it from disk.
        store.SetInt("nbLives", 2);

        // Mended once and for all.
        testing::internal::CaptureStderr();
        SqliteStore reopened(path);
        EXPECT_EQ(StoreLines(testing::internal::GetCapturedStderr()), 0);
        ExpectHolds(reopened, "HighScore", 250);
        ExpectHolds(reopened, "nbLives", 2);
    }
}

TEST_F(SqliteStoreTest, AStoreOfOursThatCannotBeOpenedTakesItsJournalAside) {
    // Cut inside its header, the file is never handed to SQLite, which would consume the journal.
    SqliteStore(StorePath()).SetInt("volume", 3);
    // The first 60 bytes are kept, less than the header's 100.
    WriteBytes(StorePath(), ReadBytes(StorePath()).substr(0, 60));
    // SQLite looks for a journal under the database's name with "-journal" added, so this is the
    // file it would take for the store's own.
    fs::path journal = StorePath();
    journal += "-journal";
    WriteBytes(journal, "the journal of whatever was there");

    SqliteStore store(StorePath());
    EXPECT_TRUE(store.IsPersistent());
    fs::path moved;
    // Two files are expected, the database and its journal, in no certain order. Names ending in
    // "-journal" are passed over, which leaves the database's new name.
    for (const fs::path& name : DamagedFiles(StorePath())) {
        moved = name.string().ends_with("-journal") ? moved : name;
    }
    ASSERT_FALSE(moved.empty());
    // The journal must carry the database's new name with the same ending, so that the two still
    // belong together after the move.
    moved += "-journal";
    EXPECT_EQ(ReadBytes(moved), "the journal of whatever was there");
    EXPECT_FALSE(fs::exists(journal));
}

TEST_F(SqliteStoreTest, EarlierDamagedFilesAreNeverOverwritten) {
    // Files already holding the names of the next few seconds force the store to count past them.
    const std::time_t now = std::time(nullptr);
    std::vector<fs::path> earlier;
    // Seven names, from one second ago to five seconds ahead, cover the time in which the stores
    // below are opened.
    for (std::time_t second = now - 1; second <= now + 5; ++second) {
        fs::path name = StorePath();
        name += ".damaged-" + Stamp(second);
        // Each file holds its own name, so one that was overwritten or exchanged for another would
        // be noticed.
        WriteBytes(name, "earlier " + name.string());
        earlier.push_back(name);
    }

    std::vector<std::string> damagedBytes;
    // Two stores are damaged one right after the other, with different fillers, so the second must
    // also avoid the name just given to the first, and the two can be told apart by their bytes.
    for (const char filler : {'f', 's'}) {
        OverwriteFirstPage(StorePath(), filler);
        // Read before the store opens, since opening moves the file away.
        damagedBytes.push_back(ReadBytes(StorePath()));
        SqliteStore store(StorePath());
        EXPECT_TRUE(store.IsPersistent());
    }

    for (const fs::path& name : earlier) {
        EXPECT_EQ(ReadBytes(name), "earlier " + name.string());
    }
    std::vector<std::string> moved;
    for (const fs::path& name : DamagedFiles(StorePath())) {
        // Whatever was not planted above was moved here by the store.
        if (std::find(earlier.begin(), earlier.end(), name) == earlier.end()) {
            moved.push_back(ReadBytes(name));
        }
    }
    // The order of a folder's entries says nothing about which file was moved first, so both lists
    // are sorted before they are compared.
    std::sort(moved.begin(), moved.end());
    std::sort(damagedBytes.begin(), damagedBytes.end());
    EXPECT_EQ(moved, damagedBytes);
}

// Checks a store that cannot have a file: it says so once and still keeps values until it ends.
void ExpectInMemory(const fs::path& path) {
    testing::internal::CaptureStderr();
    SqliteStore store(path);
    EXPECT_EQ(StoreLines(testing::internal::GetCapturedStderr()), 1);
    EXPECT_FALSE(store.IsPersistent());
    store.SetInt("volume", 6);
    // A key keeps its kind in memory just as in a file: the text is refused and the 6 stays. The
    // capture has ended by then, so the line for this refusal is not among those counted.
    store.SetString("volume", "loud");
    ExpectHolds(store, "volume", 6);
}

TEST_F(SqliteStoreTest, AFolderThatCannotBeMadeFallsBackToMemory) {
    // A plain file stands where the store's folder would have to be, so neither the folder nor the
    // store in it can be made, whoever runs the test.
    const fs::path blocker = Dir() / "blocker";
    WriteBytes(blocker, "a file where a folder should be");

    ExpectInMemory(blocker / "prefs.db");
    EXPECT_EQ(ReadBytes(blocker), "a file where a folder should be");
    EXPECT_EQ(std::distance(fs::directory_iterator(Dir()), fs::directory_iterator()), 1);
}

TEST_F(SqliteStoreTest, AReadOnlyFolderFallsBackToMemory) {
    fs::permissions(Dir(), fs::perms::owner_read | fs::perms::owner_exec);
    // A user such as root may write despite the permissions, and then there would be no failure to
    // test.
    if (access(Dir().c_str(), W_OK) == 0) {
        GTEST_SKIP() << "this user may write into read-only folders";
    }
    ExpectInMemory(StorePath());
    EXPECT_FALSE(fs::exists(StorePath()));
}

// Forks a writer on the store that runs `step` for `first` up to `end` and sends each number down
// the pipe once its step has returned; the parent keeps the pipe's read end. -1 when it failed.
pid_t StartWriter(const fs::path& path, std::int32_t first, std::int32_t end,
                  int (&confirmations)[2],
                  const std::function<void(SqliteStore&, std::int32_t)>& step) {
    if (pipe(confirmations) != 0) {
        return -1;
    }
    const pid_t writer = fork();
    if (writer == 0) {
        // The child only sends, so it gives up the end it would read from.
        close(confirmations[0]);
        SqliteStore store(path);
        for (std::int32_t i = first; i < end; ++i) {
            // The number goes out only after the step has returned. Each number that the parent
            // reads therefore stands for a write the store had reported as finished.
            step(store, i);
            if (write(confirmations[1], &i, sizeof i) != sizeof i) {
                _exit(1);
            }
        }
        // _exit leaves at once, without running the store's destructor or the end of the test
        // program a second time in the child.
        _exit(0);
    }
    // The parent must give up its copy of the sending end. While it stays open, reading never
    // reaches the end of the pipe, and the loops that drain it after the kill would wait for ever.
    close(confirmations[1]);
    return writer;
}

TEST_F(SqliteStoreTest, AWriterKilledMidWriteLosesNoWriteThatReturned) {
    int confirmations[2];
    const pid_t writer =
        StartWriter(StorePath(), 0, 1000, confirmations, [](SqliteStore& store, std::int32_t i) {
            // The text is longer than a page of 4096 bytes, so the write covers several pages and
            // lasts longer. The text and the count are two separate writes, not a batch.
            store.SetString("line" + std::to_string(i), LongText(5000) + std::to_string(i));
            store.SetInt("count", i);
        });
    ASSERT_NE(writer, -1);
    std::int32_t last = -1;
    // Thirty numbers starting at 0 make the last one 29, the least that is asserted further down.
    // The wait ensures that the kill meets a store well in use.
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
    // The writer is polled as well, because the loop would not end if it finished its steps
    // without a journal being seen.
    while (!ended && !fs::exists(journal)) {
        ended = waitpid(writer, &status, WNOHANG) == writer;
    }
    kill(writer, SIGKILL);
    // A writer that the loop has already collected must not be waited for again.
    if (!ended) {
        waitpid(writer, &status, 0);
    }
    // What the writer sent before it died had returned too.
    for (std::int32_t sent = 0; read(confirmations[0], &sent, sizeof sent) == sizeof sent;) {
        last = sent;
    }
    close(confirmations[0]);
    // If the writer ended by itself, nothing was interrupted and the checks below would prove
    // nothing.
    ASSERT_TRUE(WIFSIGNALED(status))
        << "the writer ended before a journal showed a write under way";
    ASSERT_GE(last, 29);

    testing::internal::CaptureStderr();
    SqliteStore store(StorePath());
    // SQLite rolls an unfinished write back from its journal when the file is next used. That is
    // not damage: nothing is logged and no file is moved.
    EXPECT_EQ(StoreLines(testing::internal::GetCapturedStderr()), 0);
    EXPECT_TRUE(DamagedFiles(StorePath()).empty());
    // The count may be ahead of the last number received, as a write can finish just before the
    // kill and its number never be sent.
    EXPECT_GE(store.GetInt("count"), last);
    for (std::int32_t i = 0; i <= last; ++i) {
        ASSERT_EQ(store.GetString("line" + std::to_string(i)), LongText(5000) + std::to_string(i));
    }
}

TEST_F(SqliteStoreTest, AWriteThatFailsIsLoggedAndLeavesTheFileWhole) {
    // The size limit and the ignored signal hold for a whole process and would upset the tests
    // that follow, so they are set in a child.
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        SqliteStore store(StorePath());
        store.SetString("kept", "old");
        // A file size limit at the current size makes the next write fail as a full disk would.
        signal(SIGXFSZ, SIG_IGN);
        // The earlier write is already in the file, so the limit leaves it whole and forbids only
        // growth.
        const auto size = static_cast<rlim_t>(fs::file_size(StorePath()));
        const rlimit limit{size, size};
        setrlimit(RLIMIT_FSIZE, &limit);
        testing::internal::CaptureStderr();
        // 1 << 20 is 1048576 characters, far more than free space within the file could take.
        store.SetString("big", LongText(1 << 20));
        const int lines = StoreLines(testing::internal::GetCapturedStderr());
        // The game plays on with what it wrote, until the file takes it.
        const int failures = (lines == 1 ? 0 : 1) |
                             (store.GetString("big") == LongText(1 << 20) ? 0 : 2) |
                             (store.GetString("kept") == "old" ? 0 : 4);
        // The three checks are the bits of the exit status, so one number reports them all: 5
        // would mean that both 1 and 4 failed.
        _exit(failures);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    // The child can report a failure only through its status, and the text spells out its bits.
    EXPECT_EQ(WEXITSTATUS(status), 0)
        << "1: not one line logged, 2: the failed write is not kept in memory, "
           "4: the earlier write is lost";

    testing::internal::CaptureStderr();
    SqliteStore store(StorePath());
    EXPECT_EQ(StoreLines(testing::internal::GetCapturedStderr()), 0);
    EXPECT_TRUE(DamagedFiles(StorePath()).empty());
    ExpectHolds(store, "kept", std::string("old"));
    // The big value lived only in the child's memory; no part of it may appear in the file.
    EXPECT_FALSE(store.HasKey("big"));
}

// Runs `check` in a child process and returns its exit status (0: all held); 77 when the child
// could not set up what it needs. The child may change its own privileges and mounts freely.
int InChild(const std::function<int()>& check) {
    const pid_t child = fork();
    if (child == 0) {
        // The child ends here with the result of the check and never returns into the test.
        _exit(check());
    }
    int status = 0;
    waitpid(child, &status, 0);
    // A child killed by a signal gives 128 plus the signal's number, 139 for signal 11, so a crash
    // is not mistaken for a result. The checks use bits that add up to 31 at most, which keeps
    // them clear of 77 as well.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

TEST_F(SqliteStoreTest, AReadOnlyStoreIsReadAndWritesWaitInMemory) {
    struct Case {
        const char* name;
        fs::perms file;
        fs::perms folder;
    };
    const fs::perms readable =
        fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
    const fs::perms entered =
        readable | fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec;
    // The rights to write are given to others, because a child started by root becomes a user who
    // does not own the files.
    const std::vector<Case> cases = {
        {"a read-only file in a writable folder", readable, entered | fs::perms::others_write},
        {"a read-only file in a read-only folder", readable, entered},
        {"a writable file in a read-only folder", readable | fs::perms::others_write, entered},
    };
    // mkdtemp makes a folder that only its owner may enter. The child's new user has to pass
    // through it to reach the store.
    fs::permissions(Dir(), entered);
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        const fs::path path = CaseStorePath(i);
        const fs::path folder = path.parent_path();
        // The store is filled and closed while it can still be written; only then are the rights
        // taken away.
        StoreKeptValues(path);
        const std::string before = ReadBytes(path);
        fs::permissions(path, cases[i].file);
        fs::permissions(folder, cases[i].folder);

        const int status = InChild([&] {
            // Permissions bind only a user without the power to ignore them.
            if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) {
                return 77;
            }
            testing::internal::CaptureStderr();
            SqliteStore store(path);
            // The message may come when the store opens or at the first write that fails, so the
            // two counts are added and must make one together.
            const int opened = StoreLines(testing::internal::GetCapturedStderr());
            const bool read =
                store.GetInt("HighScore") == 250 && store.GetString("PlayerOneName") == "Ann";
            testing::internal::CaptureStderr();
            store.SetInt("HighScore", 300);
            store.SetString("PlayerOneName", "Bea");
            const int written = StoreLines(testing::internal::GetCapturedStderr());
            // The new values have to be what the game reads from now on, and the store has to know
            // that they are not in the file.
            const bool kept = store.GetInt("HighScore") == 300 &&
                              store.GetString("PlayerOneName") == "Bea" && store.HasUnsavedWrites();
            return (read ? 0 : 1) | (opened + written == 1 ? 0 : 2) | (kept ? 0 : 4);
        });
        // The owner's rights come back before the test can leave through the skip, so that the
        // folder can be emptied.
        fs::permissions(folder, fs::perms::owner_all, fs::perm_options::add);
        if (status == 77) {
            GTEST_SKIP() << "cannot become an unprivileged user";
        }
        EXPECT_EQ(status, 0) << "1: what the file holds is not read, 2: not one line in all, "
                                "4: the writes are not kept in memory";
        // No byte of the file may change, whichever of the file and its folder could not be
        // written.
        EXPECT_EQ(ReadBytes(path), before);
        EXPECT_TRUE(DamagedFiles(path).empty());
    }
}

TEST_F(SqliteStoreTest, AFullDiskKeepsWritesInMemoryAndSavesThemOnceThereIsRoom) {
    const fs::path disk = Dir() / "disk";
    fs::create_directory(disk);
    const fs::path path = disk / "prefs.db";
    // The child gets its own view of the mounts, made private so that the new disk does not spread
    // to other processes. The disk holds 256 KiB, or 64 blocks of 4096 bytes, so filling it takes
    // no time. Without the right to mount, the test is skipped.
    const int status = InChild([&] {
        // A small disk of the child's own, seen by no other process.
        if (unshare(CLONE_NEWNS) != 0 ||
            mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            mount("tmpfs", disk.c_str(), "tmpfs", 0, "size=256k") != 0) {
            return 77;
        }
        SqliteStore store(path);
        // This value is written while there is room, and it must still be in the file after the
        // failed write.
        store.SetInt("HighScore", 100);
        const fs::path filler = disk / "filler";
        {
            std::ofstream fill(filler, std::ios::binary);
            const std::string block(4096, 'f');
            // The loop has no body: each write returns the stream, which turns false once the disk
            // takes no more.
            while (fill.write(block.data(), block.size())) {
            }
        }
        testing::internal::CaptureStderr();
        store.SetInt("HighScore", 200);
        store.SetString("WinnerName", "Ann");
        // Two writes fail but only one line may be logged, when the trouble starts.
        const int full = StoreLines(testing::internal::GetCapturedStderr());
        const bool kept =
            store.GetInt("HighScore") == 200 && store.GetString("WinnerName") == "Ann";
        // A second store sees only the file, where the old 100 must still stand while the first
        // store already answers 200.
        const bool notOnDisk = SqliteStore(path).GetInt("HighScore") == 100;

        fs::remove(filler);
        testing::internal::CaptureStderr();
        // Nothing saves the waiting values by itself when the filler goes. The next write does,
        // and takes them along with its own; a single line then reports that saving works again.
        store.SetInt("nbLives", 3);
        const int room = StoreLines(testing::internal::GetCapturedStderr());
        const SqliteStore reopened(path);
        // All three values must be in the file, the two that waited and the new one, and the store
        // must have nothing left to save.
        const bool saved = reopened.GetInt("HighScore") == 200 &&
                           reopened.GetString("WinnerName") == "Ann" &&
                           reopened.GetInt("nbLives") == 3 && !store.HasUnsavedWrites();
        umount(disk.c_str());
        return (full == 1 ? 0 : 1) | (kept ? 0 : 2) | (notOnDisk ? 0 : 4) | (room == 1 ? 0 : 8) |
               (saved ? 0 : 16);
    });
    if (status == 77) {
        GTEST_SKIP() << "cannot mount a small disk of the test's own";
    }
    EXPECT_EQ(status, 0) << "1: the full disk is not said once, 2: the writes are not kept in "
                            "memory, 4: a failed write reached the file, 8: the saving is not "
                            "said once, 16: the kept writes are not saved once there is room";
}

TEST_F(SqliteStoreTest, ABatchReadsAndWritesWithNoOtherGameWritingBetween) {
    constexpr int Games = 6;
    constexpr int Spent = 15;
    // 6 games that each spend 15 lives use up exactly 90, so a lost update leaves a number above
    // 0.
    SqliteStore(StorePath()).SetInt("nbLives", Games * Spent);
    std::vector<pid_t> games;
    for (int g = 0; g < Games; ++g) {
        const pid_t game = fork();
        ASSERT_NE(game, -1);
        if (game == 0) {
            SqliteStore store(StorePath());
            for (int i = 0; i < Spent; ++i) {
                // Reading and writing in one batch is the point. Done apart, two games could both
                // read 90 and both write 89, and one life would be spent for nothing. The read
                // inside the batch must also see what the other games have written meanwhile.
                store.Batch([&] { store.SetInt("nbLives", store.GetInt("nbLives") - 1); });
            }
            // A game that could not save a write, because another held the file for too long for
            // example, reports it here instead of leaving only a wrong total.
            _exit(store.HasUnsavedWrites() ? 1 : 0);
        }
        games.push_back(game);
    }
    for (const pid_t game : games) {
        int status = 0;
        waitpid(game, &status, 0);
        // The games are all started before the first is waited for, so they compete for the file.
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    EXPECT_EQ(SqliteStore(StorePath()).GetInt("nbLives"), 0);
}

// The three values of a batch carry the same number, so values from two batches in one file would
// show as a difference between them.
TEST_F(SqliteStoreTest, ABatchKilledAtAnyMomentLeavesAllItsWritesOrNone) {
    // Each round waits a little longer or shorter before its kill: 0, 397, 794, 1191, 1588 and
    // 1985 microseconds, then 382 and so on, always under 2000. The counter hides the function of
    // the same name, which is therefore called as ::kill.
    for (int kill = 0; kill < 20; ++kill) {
        SCOPED_TRACE(kill);
        // The writer starts again from 1 in each round, so the higher numbers of the round before
        // must not remain in the file.
        fs::remove(StorePath());
        int confirmations[2];
        const pid_t writer = StartWriter(
            StorePath(), 1, 100000, confirmations, [](SqliteStore& store, std::int32_t i) {
                store.Batch([&] {
                    // The long text comes first and covers most of a page, which gives the kill
                    // time to land between it and the two numbers.
                    store.SetString("WinnerName", LongText(3000) + std::to_string(i));
                    store.SetInt("WinnerScore", i);
                    store.SetInt("HighScore", i);
                });
            });
        ASSERT_NE(writer, -1);
        std::int32_t last = 0;
        // The numbers start at 1, so 20 of them bring the last to 20 and show that batches are
        // being saved before the kill is timed.
        for (int received = 0; received < 20; ++received) {
            if (read(confirmations[0], &last, sizeof last) != sizeof last) {
                break;
            }
        }
        // Anywhere inside or between the writes of a batch.
        usleep(static_cast<useconds_t>(kill * 397 % 2000));
        ::kill(writer, SIGKILL);
        int status = 0;
        waitpid(writer, &status, 0);
        for (std::int32_t sent = 0; read(confirmations[0], &sent, sizeof sent) == sizeof sent;) {
            last = sent;
        }
        close(confirmations[0]);
        // The writer has far more steps than it can do in this time, so it must have died by the
        // signal and not by ending.
        ASSERT_TRUE(WIFSIGNALED(status));

        const SqliteStore store(StorePath());
        const std::int32_t score = store.GetInt("WinnerScore");
        // A batch may have been saved without its number being sent, so the score can be ahead of
        // the last one received but never behind it.
        EXPECT_GE(score, last);
        // With the score as the measure, the other two values must come from the same batch,
        // whichever one was the last to be saved.
        EXPECT_EQ(store.GetInt("HighScore"), score);
        EXPECT_EQ(store.GetString("WinnerName"), LongText(3000) + std::to_string(score));
    }
}

}  // namespace
