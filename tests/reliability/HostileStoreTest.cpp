// The real game started at the splash on a store that only outside damage could have left: every
// key out of its range, of the wrong kind, or holding odd texts, and store files that are not a
// store any more. Each run must play a match and end back at the menu with no sanitizer report,
// and each case comes out as RELIABILITY.md says.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <optional>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "app/observers/JsonReader.h"
#include "host/store/SqliteStore.h"
#include "lives/DateTimeExtension.h"
#include "platform/PreferenceKeys.h"
#include "support/QuinboRun.h"

namespace {

namespace fs = std::filesystem;

// The ends of the 32-bit range, where adding to or taking from a stored value without a check
// would overflow.
constexpr std::int32_t Max = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t Min = std::numeric_limits<std::int32_t>::min();

// What a finished run left: its output, its dump and the store file, read after it ended.
struct Played {
    quinbo_run::Outcome outcome;
    // Keeps its default value when out.json cannot be parsed; the test checks for an object before
    // it reads any key.
    JsonValue dump;
    fs::path folder;
    fs::path store;

    // Returns a reference into dump, so it must not outlive the run it came from.
    const JsonValue& Pref(std::string_view key) const { return dump["preferences"][key]; }
    long long Int(std::string_view key) const { return Pref(key).AsInt(); }
    // The exact bytes stored, which the dump would show with broken sequences replaced.
    std::string StoredText(std::string_view key) const { return SqliteStore(store).GetString(key); }
    // Counts places where part occurs, not lines, so it equals the number of messages only if part
    // stands once in each. The search resumes one byte further on, so overlapping matches count
    // too: "aa" occurs twice in "aaa".
    int Lines(std::string_view part) const {
        int count = 0;
        for (std::size_t at = outcome.err.find(part); at != std::string::npos;
             at = outcome.err.find(part, at + 1)) {
            ++count;
        }
        return count;
    }
    int EventsOf(std::string_view kind) const {
        const auto& events = dump["events"].AsArray();
        return static_cast<int>(std::count_if(events.begin(), events.end(), [&](const auto& e) {
            return e["kind"].AsString() == kind;
        }));
    }
};

// Values reach the game in two ways: sets go through the command line in the run itself, while
// damage writes to the store file beforehand. After the checks common to all cases, expect looks
// at what is special to this one.
struct HostileCase {
    std::string name;
    // --set arguments, KEY=VALUE.
    std::vector<std::string> sets;
    // Leaves the store file as damage would, before the run; may be empty.
    std::function<void(const fs::path&)> damage;
    // The number of players that the match must have had.
    int players = 1;
    // Runs after Cases has returned, so whatever it needs from there must be captured by value.
    std::function<void(const Played&)> expect;
};

void RunSql(const fs::path& path, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK)
        << sqlite3_errmsg(db);
    sqlite3_close(db);
}

// A store whose keys of one kind all hold the other kind, as only another program could write.
std::function<void(const fs::path&)> EveryKeyOfTheOtherKind(PreferenceKind kind) {
    return [kind](const fs::path& path) {
        // Makes the file with its prefs table and closes it again before the SQL runs. The braces
        // are needed: with round brackets the line would declare a variable named path.
        SqliteStore{path};
        std::string sql;
        for (const Preference& preference : AllPreferences) {
            if (preference.kind != kind) {
                continue;
            }
            // For nbLives, an integer key, this gives INSERT INTO prefs(key, kind, text_value)
            // VALUES ('nbLives', 'text', '3'). The row's kind agrees with its value, so only the
            // key shows that it is wrong.
            sql += "INSERT INTO prefs(key, kind, " +
                   std::string(kind == PreferenceKind::Integer ? "text_value) VALUES ('"
                                                               : "int_value) VALUES ('") +
                   std::string(preference.key) +
                   (kind == PreferenceKind::Integer ? "', 'text', '3');" : "', 'int', 3);");
        }
        RunSql(path, sql);
    };
}

// Callers use different letters so that a stored name tells which setting it came from.
std::string LongName(char letter) {
    return std::string(10000, letter);
}

// Bytes that are no UTF-8: a lone continuation, a cut sequence, an encoded surrogate, 0xFF.
const std::string BrokenUtf8 = "Ann\x80\xC3(\xED\xA0\x80\xFFZ";

// Takes 64 bits, so any 32-bit value fits, and Min is written out as -2147483648.
std::string Set(std::string_view key, std::int64_t value) {
    return std::string(key) + "=" + std::to_string(value);
}
// Adds no quoting, so an empty text gives "KEY=" and broken bytes pass through unchanged.
std::string Set(std::string_view key, const std::string& text) {
    return std::string(key) + "=" + text;
}

// Fits only runs in which no setting survived and a match was played. The high score and winner
// are left out because the match itself writes them.
void ExpectFirstRunValues(const Played& run) {
    EXPECT_EQ(run.Int(PrefKey::VibrateOn), 1);
    EXPECT_EQ(run.Int(PrefKey::MusicOn), 1);
    EXPECT_EQ(run.Int(PrefKey::SfxOn), 1);
    // The same 7 and 2 are expected as the fallback skin and carpet in Cases, so a change of the
    // first-run values must be made in both places.
    EXPECT_EQ(run.Int(PrefKey::CurrentDice), 7);
    EXPECT_EQ(run.Int(PrefKey::CurrentCarpet), 2);
    EXPECT_EQ(run.Int(PrefKey::NbPlayers), 2);
    EXPECT_EQ(run.Pref(PrefKey::PlayerOneName).AsString(), "Name 1");
    EXPECT_EQ(run.Pref(PrefKey::PlayerFourName).AsString(), "Name 4");
    // Two lives, one spent on the match.
    EXPECT_EQ(run.Int(PrefKey::NbLives), 1);
}

std::vector<HostileCase> Cases() {
    std::vector<HostileCase> cases;
    // One seat keeps the outcome certain: the only player is the winner. Cases without it set the
    // count themselves or expect the first-run two.
    const std::string players1 = Set(PrefKey::NbPlayers, 1);

    // Tries both signs and both ends of the range. The lambda copies skin, since the loop variable
    // is gone when it runs.
    for (std::int32_t skin : {-1, 15, Max, Min}) {
        cases.push_back({"currentDice " + std::to_string(skin),
                         {players1, Set(PrefKey::CurrentDice, skin)},
                         {},
                         1,
                         [skin](const Played& run) {
                             // Kept as stored, shown and thrown as the first-run skin.
                             EXPECT_EQ(run.Int(PrefKey::CurrentDice), skin);
                             // The dump's menu part holds what was shown, its preferences what is
                             // stored, so the two may differ here.
                             EXPECT_EQ(run.dump["menu"]["skin"].AsInt(), 7);
                         }});
    }
    for (std::int32_t carpet : {-1, 100, Max, Min}) {
        cases.push_back({"currentCarpet " + std::to_string(carpet),
                         {players1, Set(PrefKey::CurrentCarpet, carpet)},
                         {},
                         1,
                         [carpet](const Played& run) {
                             EXPECT_EQ(run.Int(PrefKey::CurrentCarpet), carpet);
                             EXPECT_EQ(run.dump["menu"]["carpet"].AsInt(), 2);
                         }});
    }
    // Leaves out players1, because the count is the value under test; whatever is stored, the
    // match must have one player.
    for (std::int32_t count : {0, 5, -1, Max, Min}) {
        cases.push_back({"nbPlayers " + std::to_string(count),
                         {Set(PrefKey::NbPlayers, count)},
                         {},
                         1,
                         [](const Played& run) {
                             // The menu's count control sets it back to one.
                             EXPECT_EQ(run.Int(PrefKey::NbPlayers), 1);
                             EXPECT_EQ(run.dump["menu"]["players"].AsInt(), 1);
                         }});
    }
    for (std::int32_t lives : {0, -1, Min}) {
        cases.push_back({"nbLives " + std::to_string(lives),
                         {players1, Set(PrefKey::NbLives, lives)},
                         {},
                         1,
                         [](const Played& run) {
                             // Below none reads as none: one advert pays the match.
                             EXPECT_EQ(run.Int(PrefKey::NbLives), 0);
                             // No life was there to spend, so the count ends at 0 and not at -1 or
                             // Min - 1.
                             EXPECT_TRUE(run.dump["menu"]["lives"]["advertShown"].AsBool());
                         }});
    }
    cases.push_back(
        {"nbLives max", {players1, Set(PrefKey::NbLives, Max)}, {}, 1, [](const Played& run) {
             // 2147483647 less the one life spent. A life added on top first would have
             // overflowed.
             EXPECT_EQ(run.Int(PrefKey::NbLives), Max - 1);
         }});
    for (std::int32_t flag : {-1, 2, Max, Min}) {
        cases.push_back({"switches " + std::to_string(flag),
                         {players1, Set(PrefKey::MusicOn, flag), Set(PrefKey::SfxOn, flag),
                          Set(PrefKey::VibrateOn, flag)},
                         {},
                         1,
                         [flag](const Played& run) {
                             // Only 1 is on for effects and vibration; the values stay.
                             EXPECT_EQ(run.EventsOf("sound"), 0);
                             // Zero events show that the odd value counted as off, while the
                             // checks below show that it was not rewritten to 0 or 1.
                             EXPECT_EQ(run.EventsOf("vibration"), 0);
                             EXPECT_EQ(run.Int(PrefKey::SfxOn), flag);
                             EXPECT_EQ(run.Int(PrefKey::VibrateOn), flag);
                             EXPECT_EQ(run.Int(PrefKey::MusicOn), flag);
                         }});
    }
    // No score can beat Max, so the high score must stay. The winner's score starts at Min and has
    // to be replaced by the match's own, which is above zero.
    cases.push_back({"HighScore max",
                     {players1, Set(PrefKey::HighScore, Max), Set(PrefKey::WinnerScore, Min)},
                     {},
                     1,
                     [](const Played& run) {
                         EXPECT_EQ(run.Int(PrefKey::HighScore), Max);
                         EXPECT_GT(run.Int(PrefKey::WinnerScore), 0);
                     }});
    for (std::int32_t high : {-1, Min}) {
        // Any positive score beats a negative record, so the match must set a new one.
        cases.push_back({"HighScore " + std::to_string(high),
                         {players1, Set(PrefKey::HighScore, high), Set(PrefKey::WinnerScore, Max)},
                         {},
                         1,
                         [](const Played& run) {
                             EXPECT_GT(run.Int(PrefKey::WinnerScore), 0);
                             // A leftover Max would pass the check above zero, so the equality is
                             // what ties both values to the same match.
                             EXPECT_EQ(run.Int(PrefKey::HighScore), run.Int(PrefKey::WinnerScore));
                         }});
    }
    // Covers no date at all, an empty text, the right shape with month 13, day 45 and hour 99,
    // valid numbers joined by a T in place of the space, 10000 digits, and bytes that are no
    // UTF-8.
    for (const std::string& date :
         {std::string("garbage"), std::string(), std::string("13/45/2024 99:00:00"),
          std::string("03/05/2024T14:07:09"), LongName('7'), BrokenUtf8}) {
        cases.push_back(
            {"SavedDate unreadable " + date.substr(0, 20),
             {players1, Set(PrefKey::NbLives, 1), Set(PrefKey::SavedDate, date)},
             {},
             1,
             [](const Played& run) {
                 // Counts as now: one life paid at once, one spent, a fresh date.
                 EXPECT_EQ(run.Lines("quinbo: lives: the stored due date"), 1);
                 // 1 stored + 1 paid - 1 spent = 1, so the count alone would look untouched; the
                 // warning and the new date show that something happened.
                 EXPECT_EQ(run.Int(PrefKey::NbLives), 1);
                 EXPECT_TRUE(DateTimeExtension::ParseDate(run.Pref(PrefKey::SavedDate).AsString()));
             }});
    }
    // A readable date far ahead, so no life is paid: 1 - 1 = 0. No warning is expected either,
    // only a very long countdown.
    cases.push_back({"SavedDate year 9999",
                     {players1, Set(PrefKey::NbLives, 1),
                      Set(PrefKey::SavedDate, std::string("12/31/9999 23:59:59"))},
                     {},
                     1,
                     [](const Played& run) {
                         // A wait like any other: the match spends the last life, the date stays.
                         EXPECT_EQ(run.Int(PrefKey::NbLives), 0);
                         EXPECT_EQ(run.Pref(PrefKey::SavedDate).AsString(), "12/31/9999 23:59:59");
                         EXPECT_TRUE(run.dump["menu"]["lives"]["advertShown"].AsBool());
                         // The whole text must match: a number of days of any length, then two
                         // digits each for hours, minutes and seconds.
                         EXPECT_TRUE(
                             std::regex_match(run.dump["menu"]["lives"]["countdown"].AsString(),
                                              std::regex(R"(\d+d \d\d:\d\d:\d\d)")));
                     }});
    // 0 stored + 2 paid - 1 spent = 1. However long the date has passed, no more than two lives
    // come back.
    cases.push_back({"SavedDate year 1",
                     {players1, Set(PrefKey::NbLives, 0),
                      Set(PrefKey::SavedDate, std::string("01/01/0001 00:00:00"))},
                     {},
                     1,
                     [](const Played& run) {
                         // Long past: two lives at once, one spent.
                         EXPECT_EQ(run.Int(PrefKey::NbLives), 1);
                     }});

    // Besides length and broken bytes, these try markup that is balanced, closed before it is
    // opened, cut off inside a tag, and never closed.
    for (const std::string& name :
         {LongName('x'), BrokenUtf8, std::string("<smallcaps>Ann</smallcaps>"),
          std::string("</smallcaps><smallcaps"), std::string("<smallcaps>")}) {
        // The trace name takes only the first 20 bytes, so a failure does not print 10000 letters.
        // The name itself is used in full.
        cases.push_back(
            {"name " + name.substr(0, 20),
             {players1, Set(PrefKey::PlayerOneName, name), Set(PrefKey::WinnerName, LongName('w'))},
             {},
             1,
             [name](const Played& run) {
                 // Stored and used exactly as given.
                 EXPECT_EQ(run.StoredText(PrefKey::PlayerOneName), name);
                 // The winner's name starts as 10000 times w, so this holds only if the match
                 // wrote the single player's name over it.
                 EXPECT_EQ(run.StoredText(PrefKey::WinnerName), name);
             }});
    }
    cases.push_back({"names empty",
                     {players1, Set(PrefKey::PlayerOneName, std::string())},
                     {},
                     1,
                     [](const Played& run) {
                         // Unlike the odd names above, an empty one is not kept: the first-run
                         // name takes its place, in the store and as the winner.
                         EXPECT_EQ(run.StoredText(PrefKey::PlayerOneName), "Name 1");
                         EXPECT_EQ(run.StoredText(PrefKey::WinnerName), "Name 1");
                     }});
    cases.push_back(
        {"four long names",
         {Set(PrefKey::NbPlayers, 4), Set(PrefKey::PlayerOneName, LongName('a')),
          Set(PrefKey::PlayerTwoName, LongName('b')), Set(PrefKey::PlayerThreeName, LongName('c')),
          Set(PrefKey::PlayerFourName, BrokenUtf8 + LongName('d'))},
         {},
         4,
         [](const Played& run) {
             // Which seat wins is left open; the name must only be one of the four, whole and
             // unmixed.
             const std::string winner = run.StoredText(PrefKey::WinnerName);
             EXPECT_TRUE(winner == LongName('a') || winner == LongName('b') ||
                         winner == LongName('c') || winner == BrokenUtf8 + LongName('d'))
                 << winner.substr(0, 40);
         }});

    // A seat's kind or level that no screen writes: a kind other than 1 is a person's, a level
    // outside the three plays as Good.
    cases.push_back({"seats out of range",
                     {Set(PrefKey::NbPlayers, 2), Set(PrefKey::PlayerOneKind, 1),
                      Set(PrefKey::PlayerOneLevel, 99), Set(PrefKey::PlayerTwoKind, -5)},
                     {},
                     2,
                     [](const Played& run) {
                         // The level is stored unchanged even though play treats it as another
                         // one.
                         EXPECT_EQ(run.Int(PrefKey::PlayerOneLevel), 99);
                         EXPECT_FALSE(run.StoredText(PrefKey::WinnerName).empty());
                     }});
    // The player count is among the forgotten keys, so the match has the first-run two players.
    cases.push_back({"integer keys holding texts",
                     {},
                     EveryKeyOfTheOtherKind(PreferenceKind::Integer),
                     2,
                     [](const Played& run) {
                         // Each forgotten with one line, then first-run values.
                         EXPECT_EQ(run.Lines("holds a text instead of an integer; forgot it"),
                                   std::ranges::count_if(AllPreferences,
                                                         [](const Preference& preference) {
                                                             // Counts the integer keys in the same list that the
                                                             // damage was built from, so a new key needs no
                                                             // change here.
                                                             return preference.kind ==
                                                                    PreferenceKind::Integer;
                                                         }))
                             << run.outcome.err;
                         EXPECT_EQ(run.Lines("refused"), 0) << run.outcome.err;
                         ExpectFirstRunValues(run);
                         // The old record was forgotten, so the winner's score of this match
                         // becomes the record.
                         EXPECT_EQ(run.Int(PrefKey::HighScore), run.Int(PrefKey::WinnerScore));
                     }});
    cases.push_back({"text keys holding integers",
                     {},
                     EveryKeyOfTheOtherKind(PreferenceKind::Text),
                     2,
                     [](const Played& run) {
                         // This number is written out, unlike the count in the case above, so it
                         // must change when a text key is added or removed.
                         EXPECT_EQ(run.Lines("holds an integer instead of a text; forgot it"), 6)
                             << run.outcome.err;
                         EXPECT_EQ(run.Lines("refused"), 0) << run.outcome.err;
                         ExpectFirstRunValues(run);
                         const std::string winner = run.StoredText(PrefKey::WinnerName);
                         EXPECT_TRUE(winner == "Name 1" || winner == "Name 2") << winner;
                     }});
    // Shared by the three cases whose file is beyond use. It expects one message, one file moved
    // aside under a new name, and a fresh store in its place.
    const auto movedAside = [](const Played& run) {
        EXPECT_EQ(run.Lines("quinbo: store: "), 1) << run.outcome.err;
        EXPECT_EQ(run.Lines("moved it to"), 1) << run.outcome.err;
        int damaged = 0;
        for (const auto& entry : fs::directory_iterator(run.folder)) {
            damaged += entry.path().filename().string().starts_with("p.sqlite.damaged-") ? 1 : 0;
        }
        EXPECT_EQ(damaged, 1);
        // Each of the three cases stored dice 3, so finding the first-run 7 proves that nothing
        // was carried over from the old file.
        ExpectFirstRunValues(run);
    };
    cases.push_back({"store file truncated",
                     {},
                     [](const fs::path& path) {
                         {
                             SqliteStore store(path);
                             // 40 texts of 10000 bytes make the file at least 400000 bytes long,
                             // so half of it still has an intact header but lacks many of the
                             // pages the header counts.
                             for (int i = 0; i < 40; ++i) {
                                 store.SetString("filler" + std::to_string(i), LongName('f'));
                             }
                             store.SetInt(std::string(PrefKey::CurrentDice), 3);
                         }
                         // The file must be read in full before the next statement, which empties
                         // it on opening.
                         const std::string whole = quinbo_run::ReadFile(path);
                         std::ofstream(path, std::ios::binary | std::ios::trunc)
                             << whole.substr(0, whole.size() / 2);
                     },
                     2,
                     movedAside});
    cases.push_back({"store file overwritten after its header",
                     {},
                     [](const fs::path& path) {
                         SqliteStore(path).SetInt(std::string(PrefKey::CurrentDice), 3);
                         // Opening with in and out together keeps the content; out alone would
                         // empty the file.
                         std::fstream file(path, std::ios::binary | std::ios::in | std::ios::out);
                         file.seekp(100);
                         // The SQLite header takes the first 100 bytes and stays. The 3996 bytes
                         // after it, up to offset 4095, are overwritten, which ruins the table of
                         // contents on the first page.
                         file << std::string(4096 - 100, '\x5A');
                     },
                     2,
                     movedAside});
    cases.push_back({"store file cut to one byte",
                     {},
                     [](const fs::path& path) {
                         SqliteStore(path).SetInt(std::string(PrefKey::CurrentDice), 3);
                         const std::string whole = quinbo_run::ReadFile(path);
                         // One byte and not none, because SQLite takes an empty file for a new
                         // database and would find nothing damaged.
                         std::ofstream(path, std::ios::binary | std::ios::trunc) << whole[0];
                     },
                     2,
                     movedAside});

    // Damage to one row or to the file's marks costs that row only: the high score and the names
    // stay.
    struct RowDamage {
        std::string name;
        std::string sql;
        // True if the damage hits the lives row, which then falls back to its first-run value; the
        // other rows must survive either way.
        bool livesReset;
    };
    // The first entry turns the check constraints off because the table would otherwise refuse
    // 1.5. The others leave the rows alone and change only the schema or the marks in the header.
    const RowDamage rowDamage[] = {
        {"nbLives 1.5",
         "PRAGMA ignore_check_constraints = ON; UPDATE prefs SET int_value = 1.5 WHERE key = "
         "'nbLives';",
         true},
        {"an added table", "CREATE TABLE notes(text TEXT);", false},
        {"an added index", "CREATE INDEX by_kind ON prefs(kind);", false},
        {"another user_version", "PRAGMA user_version = 3;", false},
        {"another application_id", "PRAGMA application_id = 7;", false},
    };
    for (const RowDamage& damage : rowDamage) {
        cases.push_back({"store with " + damage.name,
                         {},
                         [sql = damage.sql](const fs::path& path) {
                             {
                                 // The inner block closes the store before RunSql opens the same
                                 // file over a connection of its own.
                                 SqliteStore store(path);
                                 store.SetInt(std::string(PrefKey::HighScore), 2000);
                                 store.SetString(std::string(PrefKey::PlayerOneName), "Kept");
                                 store.SetInt(std::string(PrefKey::NbPlayers), 1);
                                 store.SetInt(std::string(PrefKey::NbLives), 5);
                             }
                             RunSql(path, sql);
                         },
                         1,
                         [damage](const Played& run) {
                             // This separates these cases from the three above: the file is kept
                             // and repaired in place, not moved aside.
                             EXPECT_EQ(run.Lines("moved it to"), 0) << run.outcome.err;
                             EXPECT_EQ(run.Int(PrefKey::HighScore), 2000);
                             EXPECT_EQ(run.StoredText(PrefKey::PlayerOneName), "Kept");
                             EXPECT_EQ(run.StoredText(PrefKey::WinnerName), "Kept");
                             // A reset count takes its first-run two, and the match spends one.
                             EXPECT_EQ(run.Int(PrefKey::NbLives), damage.livesReset ? 1 : 4);
                             // An intact count gives 5 - 1 = 4 with no message about the key; a
                             // reset one gives 2 - 1 = 1 and is named once.
                             EXPECT_EQ(run.Lines("\"nbLives\""), damage.livesReset ? 1 : 0)
                                 << run.outcome.err;
                         }});
    }
    return cases;
}

// Runs on a worker thread and checks nothing itself. Whatever goes wrong is left in the returned
// value for the test to report under the case's name.
Played Play(const HostileCase& c, const fs::path& folder) {
    Played run;
    run.folder = folder;
    run.store = folder / "p.sqlite";
    // The seed is the same for each case, so the cases differ only in their settings and store.
    // The file names are relative, and the results are read back from the case's folder.
    std::vector<std::string> arguments{"--headless",   "--seed",  "5",
                                       "--autoplay",   "--prefs", "p.sqlite",
                                       "--dump-state", "out.json"};
    for (const std::string& set : c.sets) {
        arguments.push_back("--set");
        arguments.push_back(set);
    }
    run.outcome = quinbo_run::Run(folder, arguments);
    // A missing or broken dump is not reported here; run.dump then stays as it was made.
    if (Result<JsonValue> dump = JsonValue::Parse(quinbo_run::ReadFile(folder / "out.json"));
        dump.IsOk()) {
        run.dump = *dump;
    }
    return run;
}

// Works in three stages: damage the stores one by one, run the games on several threads, then
// check the results in table order on the main thread.
TEST(HostileStore, EveryDamagedValueStillPlaysAMatchBackToTheMenu) {
    quinbo_run::TestFolder folder("hostile-store");
    const std::vector<HostileCase> cases = Cases();
    std::vector<fs::path> folders;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        folders.push_back(folder.GetPath() / std::to_string(i));
        fs::create_directories(folders.back());
        if (cases[i].damage) {
            // Names the case for failures inside damage, such as those of RunSql, before any game
            // has run.
            SCOPED_TRACE(cases[i].name);
            cases[i].damage(folders.back() / "p.sqlite");
        }
    }

    // The runs are independent processes; a few at a time keep the table short.
    std::vector<Played> runs(cases.size());
    std::atomic<std::size_t> next{0};
    std::vector<std::thread> workers;
    // hardware_concurrency may return 0 when the number is unknown, which the lower bound turns
    // into 2 workers. 12 gives 6, and 64 is held at 8.
    const unsigned count = std::clamp(std::thread::hardware_concurrency() / 2, 2u, 8u);
    for (unsigned w = 0; w < count; ++w) {
        workers.emplace_back([&] {
            // Each next++ hands out an index once, so no case is run twice or left out. A worker
            // stops on the first index past the end.
            for (std::size_t i = next++; i < cases.size(); i = next++) {
                // Needs no lock: each worker writes only the elements it claimed, and the vector
                // is not resized while they run.
                runs[i] = Play(cases[i], folders[i]);
            }
        });
    }
    for (std::thread& worker : workers) {
        // The checks below read runs, and the workers hold references to locals, so all of them
        // must end first.
        worker.join();
    }

    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        const Played& run = runs[i];
        // Ends the whole test, since without a finished run the values below mean nothing; later
        // cases then go unchecked.
        ASSERT_EQ(run.outcome.status, 0) << run.outcome.err;
        // The undefined behaviour sanitizer by default prints its report and lets the program go
        // on, so status 0 alone would not show it.
        EXPECT_EQ(run.Lines("runtime error"), 0) << run.outcome.err;
        EXPECT_EQ(run.Lines("Sanitizer"), 0) << run.outcome.err;
        ASSERT_EQ(run.dump.GetKind(), JsonValue::Kind::Object);
        // Splash, menu, match, win scene, menu.
        std::vector<long long> loads;
        for (const JsonValue& load : run.dump["requestedLoads"].AsArray()) {
            loads.push_back(load.AsInt());
        }
        // The splash is where the game starts, not a load, so the list begins with the menu.
        // Comparing it whole also catches an extra or repeated load.
        EXPECT_EQ(loads, (std::vector<long long>{1, 2, 3, 1}));
        EXPECT_EQ(run.dump["scene"].AsInt(), 1);
        // The time scale and volume must be back at 1, so nothing the match changed carries on
        // into the menu.
        EXPECT_EQ(run.dump["timeScale"].AsNumber(), 1.0);
        EXPECT_EQ(run.dump["masterVolume"].AsNumber(), 1.0);
        const auto& banks = run.dump["banks"].AsArray();
        // Thirteen banks for each player: 13 with one player, 52 with four. The loop below then
        // checks that none belongs to a seat outside the match.
        EXPECT_EQ(banks.size(), 13u * static_cast<std::size_t>(cases[i].players));
        for (const JsonValue& bank : banks) {
            EXPECT_LT(bank["player"].AsInt(), cases[i].players);
        }
        // Every key of its own kind again.
        for (const Preference& preference : AllPreferences) {
            const JsonValue& value = run.Pref(preference.key);
            // A key that has no value in the dump is passed over; only values that are present
            // must have the right kind.
            if (!value.IsNull()) {
                EXPECT_EQ(value.GetKind(), preference.kind == PreferenceKind::Integer
                                               ? JsonValue::Kind::Number
                                               : JsonValue::Kind::String)
                    << preference.key;
            }
        }
        // Comes last, so the case's own checks can rely on a finished run and a dump that is an
        // object.
        cases[i].expect(run);
    }
}

}  // namespace
