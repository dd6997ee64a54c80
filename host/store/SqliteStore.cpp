// SqliteStore: the key-value store on one SQLite file, what it takes for its own file, and how it
// recovers from damage. The rollback journal (DELETE mode) keeps the store a single file at rest
// and survives a kill.
#include "host/store/SqliteStore.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cstring>
#include <ctime>
#include <limits>
#include <sstream>
#include <system_error>
#include <utility>
#include <vector>

#include "host/Log.h"
#include "host/Quoted.h"

namespace {

// Marks a file as ours, so that another program's SQLite file is never taken for a store.
constexpr std::int32_t ApplicationId = 0x51424E4F;  // "QBNO"
constexpr std::int32_t SchemaVersion = 1;
// Other instances of the game may hold the file for the length of a few writes in turn.
constexpr int BusyTimeoutMs = 5000;

// What every SQLite file starts with, and where its header keeps the marks (big-endian).
constexpr std::string_view SqliteMagic{"SQLite format 3\0", 16};
constexpr std::size_t HeaderSize = 100;
constexpr std::size_t UserVersionOffset = 60;
constexpr std::size_t ApplicationIdOffset = 68;

// Compared as text with what an existing file holds: SQLite keeps the statement verbatim, so a
// table of the same name with other columns or constraints is told apart from ours. The kind
// column lets a read tell the integer 0 from the text "0".
constexpr const char* TableSql =
    "CREATE TABLE prefs("
    "key TEXT PRIMARY KEY NOT NULL CHECK (typeof(key) = 'text'), "
    "kind TEXT NOT NULL CHECK (kind IN ('int', 'text')), "
    "int_value INTEGER, "
    "text_value TEXT, "
    "CHECK ((kind = 'int' AND typeof(int_value) = 'integer' "
    "AND int_value BETWEEN -2147483648 AND 2147483647 AND text_value IS NULL) "
    "OR (kind = 'text' AND typeof(text_value) = 'text' AND int_value IS NULL)))";

constexpr const char* SelectSql = "SELECT kind, int_value, text_value FROM prefs WHERE key = ?1";
constexpr const char* SelectAllSql = "SELECT key, kind, int_value, text_value FROM prefs";
// The WHERE of the upsert refuses a key of the other kind without a separate read that could race
// another writer.
constexpr const char* WriteIntSql =
    "INSERT INTO prefs(key, kind, int_value) VALUES (?1, 'int', ?2) "
    "ON CONFLICT(key) DO UPDATE SET int_value = excluded.int_value WHERE kind = 'int'";
constexpr const char* WriteTextSql =
    "INSERT INTO prefs(key, kind, text_value) VALUES (?1, 'text', ?2) "
    "ON CONFLICT(key) DO UPDATE SET text_value = excluded.text_value WHERE kind = 'text'";
constexpr const char* RemoveSql = "DELETE FROM prefs WHERE key = ?1";

// Files SQLite may keep beside the database; they belong to it and move with it.
constexpr const char* SideSuffixes[] = {"-journal", "-wal", "-shm"};

// What integrity_check says of rows that break the table's constraints, or of an index that
// disagrees with its table: the rows can still be read, so the table is rebuilt from them.
constexpr std::string_view RowDamage[] = {"CHECK constraint failed in prefs",
                                          "NULL value in prefs.", "non-unique entry in index",
                                          "wrong # of entries in index", "row "};

// Clears the bindings too, since texts are bound without a copy.
class ResetOnExit {
public:
    explicit ResetOnExit(sqlite3_stmt* statement) : _statement(statement) {}
    ~ResetOnExit() {
        sqlite3_reset(_statement);
        sqlite3_clear_bindings(_statement);
    }
    ResetOnExit(const ResetOnExit&) = delete;
    ResetOnExit& operator=(const ResetOnExit&) = delete;

private:
    sqlite3_stmt* _statement;
};

int BindText(sqlite3_stmt* statement, int index, std::string_view text) {
    // A null pointer would bind SQL NULL, and an empty text must stay a text.
    return sqlite3_bind_text64(statement, index, text.empty() ? "" : text.data(), text.size(),
                               SQLITE_STATIC, SQLITE_UTF8);
}

std::string ColumnText(sqlite3_stmt* statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    if (text == nullptr) {
        return {};
    }
    return std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(statement, column)));
}

bool IsBusy(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

// Runs a statement for its effect; the fault is SQLite's message.
Outcome Exec(sqlite3* db, const std::string& sql) {
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) {
        return Fault{sqlite3_errmsg(db)};
    }
    return Outcome::Success();
}

// Undoes the open transaction; what it cannot undo, closing the connection does.
void RollBack(sqlite3* db) {
    static_cast<void>(Exec(db, "ROLLBACK"));
}

bool Exists(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::exists(std::filesystem::symlink_status(path, error));
}

std::filesystem::path WithSuffix(std::filesystem::path path, const std::string& suffix) {
    path += suffix;
    return path;
}

void RemoveWithSideFiles(const std::filesystem::path& path) {
    std::error_code error;
    std::filesystem::remove(path, error);
    for (const char* suffix : SideSuffixes) {
        std::filesystem::remove(WithSuffix(path, suffix), error);
    }
}

std::string Timestamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
#ifdef _WIN32
    localtime_s(&local, &now);
#else
    localtime_r(&now, &local);
#endif
    char text[32] = {};
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

// Renames the file (and its journal) to a name no earlier damaged file holds; empty on failure.
std::filesystem::path MoveAside(const std::filesystem::path& path, std::error_code& error) {
    const std::string stamp = ".damaged-" + Timestamp();
    std::filesystem::path aside = WithSuffix(path, stamp);
    for (int counter = 1; Exists(aside); ++counter) {
        aside = WithSuffix(path, stamp + "-" + std::to_string(counter));
    }
    std::filesystem::rename(path, aside, error);
    if (error) {
        return {};
    }
    for (const char* suffix : SideSuffixes) {
        const std::filesystem::path side = WithSuffix(path, suffix);
        if (!Exists(side)) {
            continue;
        }
        // A journal SQLite could not reach holds part of the old file's state; left here, the
        // fresh file would delete it.
        std::error_code sideError;
        std::filesystem::rename(side, WithSuffix(aside, suffix), sideError);
        if (sideError) {
            std::filesystem::remove(side, sideError);
        }
    }
    return aside;
}

std::int64_t BigEndian32(std::string_view bytes, std::size_t offset) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        value = (value << 8) | static_cast<unsigned char>(bytes[offset + i]);
    }
    return static_cast<std::int32_t>(value);
}

// What stands at the store's path, found without following it into anything but a regular file.
struct Place {
    enum class Kind {
        // Nothing there yet: a fresh store is made.
        Absent,
        // A file that may be opened as ours (or an empty one).
        Ours,
        // A file of ours too short to be read at all.
        Cut,
        // Not ours to open or move.
        Refused,
    };
    Kind kind = Kind::Absent;
    std::string reason;
    // Reached through a symbolic link, which is never moved or replaced.
    bool link = false;
};

const char* NotARegularFile(std::filesystem::file_type type) {
    switch (type) {
        case std::filesystem::file_type::directory:
            return "is a folder";
        case std::filesystem::file_type::fifo:
            return "is a FIFO";
        case std::filesystem::file_type::socket:
            return "is a socket";
        case std::filesystem::file_type::block:
        case std::filesystem::file_type::character:
            return "is a device";
        default:
            return "is not a regular file";
    }
}

// Whether an SQLite file whose header does not carry our mark holds our very table (another
// program's table may well be called prefs too), or nothing at all (a blank file made by an
// earlier start that was killed); read without writing anything.
bool HoldsOurTableOrNothing(const std::filesystem::path& path, std::string_view header) {
    sqlite3* raw = nullptr;
    const std::u8string name = path.u8string();
    const std::string fileName(name.begin(), name.end());
    const int opened = sqlite3_open_v2(fileName.c_str(), &raw, SQLITE_OPEN_READONLY, nullptr);
    std::unique_ptr<sqlite3, decltype(&sqlite3_close_v2)> db(raw, &sqlite3_close_v2);
    sqlite3_stmt* rawStatement = nullptr;
    if (opened != SQLITE_OK ||
        sqlite3_prepare_v2(db.get(),
                           "SELECT count(*), (SELECT sql FROM sqlite_master WHERE type = 'table' "
                           "AND name = 'prefs') FROM sqlite_master",
                           -1, &rawStatement, nullptr) != SQLITE_OK) {
        sqlite3_finalize(rawStatement);
        return false;
    }
    std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)> count(rawStatement,
                                                                     &sqlite3_finalize);
    if (sqlite3_step(count.get()) != SQLITE_ROW) {
        return false;
    }
    const bool ourTable = ColumnText(count.get(), 1) == TableSql;
    const bool blank = sqlite3_column_int64(count.get(), 0) == 0 &&
                       BigEndian32(header, ApplicationIdOffset) == 0 &&
                       BigEndian32(header, UserVersionOffset) == 0;
    return ourTable || blank;
}

Place Examine(const std::filesystem::path& path) {
    namespace fs = std::filesystem;
    std::error_code error;
    const fs::file_status own = fs::symlink_status(path, error);
    if (!fs::exists(own)) {
        return {};
    }
    Place place{Place::Kind::Ours, {}, fs::is_symlink(own)};
    const fs::file_status target = place.link ? fs::status(path, error) : own;
    if (!fs::exists(target)) {
        return {Place::Kind::Refused, "is a link to nothing", true};
    }
    if (!fs::is_regular_file(target)) {
        return {Place::Kind::Refused, NotARegularFile(target.type()), place.link};
    }
    // Opened without blocking and checked again, in case something else took the name meanwhile.
    const int file = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (file < 0) {
        return {Place::Kind::Refused, std::string("cannot be read (") + std::strerror(errno) + ")",
                place.link};
    }
    struct stat opened {};
    std::array<char, HeaderSize> bytes{};
    ssize_t got = -1;
    if (fstat(file, &opened) == 0 && S_ISREG(opened.st_mode)) {
        got = ::read(file, bytes.data(), bytes.size());
    }
    ::close(file);
    if (got < 0) {
        return {Place::Kind::Refused, "is not a regular file", place.link};
    }
    const std::string_view header(bytes.data(), static_cast<std::size_t>(got));
    if (header.empty()) {
        return place;
    }
    const std::string_view magic =
        SqliteMagic.substr(0, std::min(header.size(), SqliteMagic.size()));
    if (header.substr(0, magic.size()) != magic) {
        return {Place::Kind::Refused, "is not an SQLite file", place.link};
    }
    if (header.size() < HeaderSize) {
        return {Place::Kind::Cut, "it is cut short (" + std::to_string(header.size()) + " bytes)",
                place.link};
    }
    if (BigEndian32(header, ApplicationIdOffset) != ApplicationId &&
        !HoldsOurTableOrNothing(path, header)) {
        return {Place::Kind::Refused, "is another program's SQLite file", place.link};
    }
    return place;
}

// Whether every line of an integrity check's verdict speaks of rows or indexes, not of pages.
bool OnlyRowsDamaged(const std::vector<std::string>& verdict) {
    for (const std::string& line : verdict) {
        bool rows = false;
        for (std::string_view kind : RowDamage) {
            rows = rows || line.starts_with(kind);
        }
        if (!rows) {
            return false;
        }
    }
    return true;
}

// The lines of the integrity check; {"ok"} for a sound file.
Result<std::vector<std::string>> CheckIntegrity(sqlite3* db) {
    std::vector<std::string> verdict;
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA integrity_check(20)", -1, &raw, nullptr) != SQLITE_OK) {
        return Fault{sqlite3_errmsg(db)};
    }
    std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)> check(raw, &sqlite3_finalize);
    int stepped = SQLITE_ROW;
    while ((stepped = sqlite3_step(check.get())) == SQLITE_ROW) {
        // One row may hold several lines.
        std::istringstream lines(ColumnText(check.get(), 0));
        for (std::string line; std::getline(lines, line);) {
            verdict.push_back(line);
        }
    }
    // A check that ran gives a line at least, "ok" when there is nothing to say.
    if (stepped != SQLITE_DONE || verdict.empty()) {
        return Fault{sqlite3_errmsg(db)};
    }
    return verdict;
}

// A row of the table as found in the file, and whether it is one the store could have written.
struct FoundRow {
    std::string key;
    std::string kind;
    std::int64_t intValue = 0;
    std::string textValue;
    bool sound = false;
    // What the bad value reads as, to name it in the log.
    std::string shown;
};

FoundRow ReadFoundRow(sqlite3_stmt* rows) {
    FoundRow row;
    row.kind = ColumnText(rows, 1);
    const int intType = sqlite3_column_type(rows, 2);
    const int textType = sqlite3_column_type(rows, 3);
    row.intValue = sqlite3_column_int64(rows, 2);
    row.textValue = ColumnText(rows, 3);
    if (sqlite3_column_type(rows, 0) != SQLITE_TEXT) {
        row.shown = "a key that is not a text";
        return row;
    }
    row.key = ColumnText(rows, 0);
    if (row.kind == "int") {
        row.sound = intType == SQLITE_INTEGER && textType == SQLITE_NULL &&
                    row.intValue >= std::numeric_limits<std::int32_t>::min() &&
                    row.intValue <= std::numeric_limits<std::int32_t>::max();
        row.shown = ColumnText(rows, 2);
    } else if (row.kind == "text") {
        row.sound = textType == SQLITE_TEXT && intType == SQLITE_NULL;
        row.shown = row.textValue;
    } else {
        row.shown = "kind " + row.kind;
    }
    return row;
}

// Makes the table ours: a table of another layout or with bad rows is rebuilt from its readable
// rows, inside the caller's transaction, each bad row logged; the fault says why the table can
// neither be used as it is nor read.
Outcome RebuildTable(sqlite3* db, const std::string& where, bool sameLayout) {
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db, SelectAllSql, -1, &raw, nullptr) != SQLITE_OK) {
        return Fault{"its table has another layout (" + std::string(sqlite3_errmsg(db)) + ")"};
    }
    std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)> rows(raw, &sqlite3_finalize);
    std::vector<FoundRow> kept;
    int bad = 0;
    int stepped = SQLITE_ROW;
    while ((stepped = sqlite3_step(rows.get())) == SQLITE_ROW) {
        FoundRow row = ReadFoundRow(rows.get());
        if (row.sound) {
            kept.push_back(std::move(row));
            continue;
        }
        ++bad;
        hostlog::Line("store", "the store " + where + " held an unreadable value for key " +
                                   Quoted(row.key) + " (" + Quoted(row.shown) +
                                   "); reset it to its first-run value");
    }
    if (stepped != SQLITE_DONE) {
        return Fault{"its table cannot be read (" + std::string(sqlite3_errmsg(db)) + ")"};
    }
    rows.reset();
    Outcome rebuilt = Exec(db, "DROP TABLE prefs");
    if (rebuilt.IsOk()) {
        rebuilt = Exec(db, TableSql);
    }
    sqlite3_stmt* insertRaw = nullptr;
    if (rebuilt.IsOk() &&
        sqlite3_prepare_v2(db,
                           "INSERT INTO prefs VALUES (?1, ?2, ?3, ?4) ON CONFLICT(key) DO NOTHING",
                           -1, &insertRaw, nullptr) != SQLITE_OK) {
        rebuilt = Fault{sqlite3_errmsg(db)};
    }
    std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)> insert(insertRaw, &sqlite3_finalize);
    for (const FoundRow& row : kept) {
        if (!rebuilt.IsOk()) {
            break;
        }
        const ResetOnExit reset(insert.get());
        BindText(insert.get(), 1, row.key);
        BindText(insert.get(), 2, row.kind);
        if (row.kind == "int") {
            sqlite3_bind_int64(insert.get(), 3, row.intValue);
        } else {
            BindText(insert.get(), 4, row.textValue);
        }
        if (sqlite3_step(insert.get()) != SQLITE_DONE) {
            rebuilt = Fault{sqlite3_errmsg(db)};
        }
    }
    if (!rebuilt.IsOk()) {
        return Fault{"its table cannot be rebuilt (" + rebuilt.GetFault().message + ")"};
    }
    if (!sameLayout) {
        hostlog::Line("store", "the store " + where +
                                   " had a table of another layout; rebuilt it with its " +
                                   std::to_string(kept.size()) + " readable keys");
    }
    return Outcome::Success();
}

// What the schema and the marks of a file say.
struct Layout {
    bool empty = false;
    bool hasTable = false;
    bool sameLayout = false;
    std::int64_t applicationId = 0;
    std::int64_t version = 0;

    bool Fresh() const { return empty && applicationId == 0 && version == 0; }
    bool Sound() const {
        return hasTable && sameLayout && applicationId == ApplicationId && version == SchemaVersion;
    }
};

// The one row that a statement gives, or the fault that kept it from being read.
using OneRow = std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)>;
Result<OneRow> ReadOneRow(sqlite3* db, const char* sql) {
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &raw, nullptr) != SQLITE_OK) {
        sqlite3_finalize(raw);
        return Fault{sqlite3_errmsg(db)};
    }
    OneRow row(raw, &sqlite3_finalize);
    if (sqlite3_step(row.get()) != SQLITE_ROW) {
        return Fault{sqlite3_errmsg(db)};
    }
    return row;
}

// The layout of the file, or the fault that kept it from being read. The marks are read with
// plain pragmas rather than their table-valued functions, whose virtual tables would bring in
// much more of SQLite for no more than two numbers.
Result<Layout> ReadLayout(sqlite3* db) {
    Result<OneRow> schema = ReadOneRow(db,
                                       "SELECT count(*), (SELECT sql FROM sqlite_master WHERE "
                                       "type = 'table' AND name = 'prefs') FROM sqlite_master");
    if (!schema.IsOk()) {
        return schema.GetFault();
    }
    Result<OneRow> applicationId = ReadOneRow(db, "PRAGMA application_id");
    if (!applicationId.IsOk()) {
        return applicationId.GetFault();
    }
    Result<OneRow> version = ReadOneRow(db, "PRAGMA user_version");
    if (!version.IsOk()) {
        return version.GetFault();
    }
    sqlite3_stmt* tables = schema.Value().get();
    Layout layout;
    layout.empty = sqlite3_column_int64(tables, 0) == 0;
    layout.hasTable = sqlite3_column_type(tables, 1) != SQLITE_NULL;
    layout.sameLayout = ColumnText(tables, 1) == TableSql;
    layout.applicationId = sqlite3_column_int64(applicationId.Value().get(), 0);
    layout.version = sqlite3_column_int64(version.Value().get(), 0);
    return layout;
}

// Creates the table in a file that is empty, and mends marks, layout and rows of a store of ours;
// the fault says why the file does not hold the store's table and cannot be given it (a bad
// request when the file is another program's). A sound store is only read; anything else is done
// in one write transaction, so that two games starting on the same new file cannot both create
// the table, and six starting on one store do not queue for it.
Outcome AdoptTable(sqlite3* db, const std::string& where, bool rowsDamaged) {
    const Result<Layout> before = ReadLayout(db);
    if (!before.IsOk()) {
        return before.GetFault();
    }
    if (before->Sound() && !rowsDamaged) {
        return Outcome::Success();
    }
    if (Outcome begun = Exec(db, "BEGIN IMMEDIATE"); !begun.IsOk()) {
        return begun;
    }
    // Read again inside the transaction: another game may have made the table meanwhile.
    const Result<Layout> read = ReadLayout(db);
    if (!read.IsOk()) {
        RollBack(db);
        return read.GetFault();
    }
    const Layout& layout = read.Value();
    const std::int64_t applicationId = layout.applicationId;
    const std::int64_t version = layout.version;

    const std::string marks = "; PRAGMA application_id = " + std::to_string(ApplicationId) +
                              "; PRAGMA user_version = " + std::to_string(SchemaVersion);
    Outcome adopted = Outcome::Success();
    if (layout.Fresh()) {
        // The pragmas take no parameters; these are constants of the store, never user data.
        adopted = Exec(db, TableSql + marks);
    } else if (!layout.hasTable || (applicationId != ApplicationId && !layout.sameLayout)) {
        adopted = applicationId == ApplicationId
                      ? Fault{"its table is missing"}
                      : Fault::BadRequest("it belongs to another program");
    } else {
        if (!layout.sameLayout || rowsDamaged) {
            adopted = RebuildTable(db, where, layout.sameLayout);
        }
        if (adopted.IsOk() && (applicationId != ApplicationId || version != SchemaVersion)) {
            hostlog::Line("store", "the store " + where + " was marked with application id " +
                                       std::to_string(applicationId) + " and layout version " +
                                       std::to_string(version) + "; marked it as ours again");
            adopted = Exec(db, marks.substr(2));
        }
    }
    if (adopted.IsOk()) {
        adopted = Exec(db, "COMMIT");
    }
    if (!adopted.IsOk()) {
        RollBack(db);
    }
    return adopted;
}

}  // namespace

void SqliteStore::CloseDatabase::operator()(sqlite3* db) const {
    sqlite3_close_v2(db);
}

void SqliteStore::FinalizeStatement::operator()(sqlite3_stmt* statement) const {
    sqlite3_finalize(statement);
}

Outcome SqliteStore::CheckPlace(const std::filesystem::path& path) {
    const Place place = Examine(path);
    if (place.kind == Place::Kind::Refused) {
        return Fault::BadRequest(place.reason);
    }
    return Outcome::Success();
}

SqliteStore::SqliteStore(std::filesystem::path path) : _path(std::move(path)) {
    const std::string where = Quoted(_path.string());
    const Place place = Examine(_path);
    if (place.kind == Place::Kind::Refused) {
        FallBackToMemory(where + " " + place.reason +
                         ", not a store of this game; left it as it is");
        return;
    }
    std::error_code directoryError;
    if (_path.has_parent_path() && place.kind == Place::Kind::Absent) {
        std::filesystem::create_directories(_path.parent_path(), directoryError);
    }
    const std::u8string name = _path.u8string();
    _fileName.assign(name.begin(), name.end());
    if (place.kind == Place::Kind::Cut) {
        StartAfresh(_fileName, place.reason);
        return;
    }

    Failure failure = Connect(_fileName, true, place.kind == Place::Kind::Absent);
    if (failure.cause == Failure::Cause::ReadOnly) {
        const Failure reading = Connect(_fileName, false);
        if (reading.cause == Failure::Cause::None) {
            _persistent = true;
            _readOnly = true;
            _writesFailing = true;
            hostlog::Line("store", "the store " + where +
                                       " cannot be written; playing on what it holds, keeping "
                                       "changes in memory and trying again at every write");
            return;
        }
        failure = reading;
    }
    switch (failure.cause) {
        case Failure::Cause::None:
            _persistent = true;
            return;
        case Failure::Cause::Busy:
            FallBackToMemory("the store " + where + " is held by another process (" +
                             failure.reason + ")");
            return;
        case Failure::Cause::NotOurs:
            FallBackToMemory(where + " is not a store of this game (" + failure.reason +
                             "); left it as it is");
            return;
        case Failure::Cause::ReadOnly:
        case Failure::Cause::Unusable:
            break;
    }
    if (place.kind == Place::Kind::Absent) {
        // Whatever the failed attempt left behind is ours and holds nothing.
        RemoveWithSideFiles(_path);
        const std::string reason = directoryError ? directoryError.message() : failure.reason;
        FallBackToMemory("cannot create the store " + where + " (" + reason + ")");
        return;
    }
    if (place.link) {
        FallBackToMemory("the store " + where + " cannot be used (" + failure.reason +
                         ") and is a link, which is never replaced; left it as it is");
        return;
    }
    StartAfresh(_fileName, failure.reason);
}

SqliteStore::~SqliteStore() = default;

void SqliteStore::StartAfresh(const std::string& name, const std::string& reason) {
    const std::string where = Quoted(_path.string());
    std::error_code moveError;
    const std::filesystem::path aside = MoveAside(_path, moveError);
    if (aside.empty()) {
        FallBackToMemory("the store " + where + " cannot be used (" + reason +
                         ") and cannot be moved aside (" + moveError.message() + ")");
        return;
    }
    const std::string unusable = "the store " + where + " cannot be used (" + reason +
                                 "); moved it to " + Quoted(aside.string());
    const Failure fresh = Connect(name, true);
    if (fresh.cause != Failure::Cause::None) {
        RemoveWithSideFiles(_path);
        FallBackToMemory(unusable + ", but cannot create a fresh one (" + fresh.reason + ")");
        return;
    }
    _persistent = true;
    hostlog::Line("store", unusable + " and started a fresh one");
}

SqliteStore::Failure SqliteStore::Connect(const std::string& name, bool writable, bool made) {
    const std::string where = Quoted(_path.string());
    sqlite3* raw = nullptr;
    const int flags = writable ? SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE : SQLITE_OPEN_READONLY;
    const int opened = sqlite3_open_v2(name.c_str(), &raw, flags, nullptr);
    Connection connection{Database(raw), {}, {}, {}, {}};
    sqlite3* db = connection.db.get();
    const auto failed = [db](std::string reason) {
        return Failure{std::move(reason), IsBusy(sqlite3_errcode(db)) ? Failure::Cause::Busy
                                                                      : Failure::Cause::Unusable};
    };
    if (opened != SQLITE_OK) {
        return failed(sqlite3_errmsg(db));
    }
    // SQLite quietly opens a file it may not write read-only.
    if (writable && sqlite3_db_readonly(db, "main") == 1) {
        return {"the file cannot be written", Failure::Cause::ReadOnly};
    }
    sqlite3_busy_timeout(db, BusyTimeoutMs);
    // FULL syncs the journal and the directory, so a write that returned is on disk.
    if (Outcome synced = Exec(db, "PRAGMA synchronous = FULL"); !synced.IsOk()) {
        return failed(synced.GetFault().message);
    }
    // The check reads every page of the file and is the costliest thing a start asks of SQLite
    // (most of its code, too, which a browser compiles at its first use).
    const Result<std::vector<std::string>> checked =
        made ? Result<std::vector<std::string>>(std::vector<std::string>{"ok"})
             : CheckIntegrity(db);
    if (!checked.IsOk()) {
        return failed(checked.GetFault().message);
    }
    const std::vector<std::string>& verdict = checked.Value();
    const bool sound = verdict == std::vector<std::string>{"ok"};
    if (!sound && !OnlyRowsDamaged(verdict)) {
        return failed("integrity check: " + verdict.front());
    }
    if (writable) {
        if (Outcome adopted = AdoptTable(db, where, !sound); !adopted.IsOk()) {
            Failure failure = failed(adopted.GetFault().message);
            if (adopted.GetFault().kind == Fault::Kind::BadRequest) {
                failure.cause = Failure::Cause::NotOurs;
            } else if ((sqlite3_errcode(db) & 0xff) == SQLITE_READONLY ||
                       (sqlite3_errcode(db) & 0xff) == SQLITE_CANTOPEN) {
                // A folder that cannot take a journal: the file can still be read.
                failure.cause = Failure::Cause::ReadOnly;
            }
            return failure;
        }
        // Only once the file is known to be ours, since the journal mode is written into it.
        if (Outcome journaled = Exec(db, "PRAGMA journal_mode = DELETE"); !journaled.IsOk()) {
            return failed(journaled.GetFault().message);
        }
    }

    connection.select = Prepare(db, SelectSql);
    connection.writeInt = Prepare(db, WriteIntSql);
    connection.writeText = Prepare(db, WriteTextSql);
    connection.remove = Prepare(db, RemoveSql);
    if (!connection.select || !connection.writeInt || !connection.writeText || !connection.remove) {
        return failed(sqlite3_errmsg(db));
    }
    // Statements are finalized before the database they belong to closes.
    _connection.select.reset();
    _connection.writeInt.reset();
    _connection.writeText.reset();
    _connection.remove.reset();
    _connection = std::move(connection);
    _readOnly = !writable;
    return {};
}

SqliteStore::Statement SqliteStore::Prepare(sqlite3* db, const char* sql) {
    sqlite3_stmt* prepared = nullptr;
    sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &prepared, nullptr);
    return Statement(prepared);
}

void SqliteStore::FallBackToMemory(const std::string& why) {
    _persistent = false;
    _readOnly = false;
    const Failure failure = Connect(":memory:", true, true);
    if (failure.cause != Failure::Cause::None) {
        hostlog::Line("store", why + "; no store in memory either (" + failure.reason +
                                   "), nothing will be kept");
        return;
    }
    hostlog::Line("store", why + "; keeping preferences in memory until the game closes");
}

SqliteStore::Entry SqliteStore::Read(std::string_view key) const {
    if (const auto unsaved = _unsaved.find(key); unsaved != _unsaved.end()) {
        return unsaved->second;
    }
    Entry entry;
    sqlite3_stmt* statement = _connection.select.get();
    if (statement == nullptr) {
        return entry;
    }
    const ResetOnExit reset(statement);
    sqlite3* db = _connection.db.get();
    if (BindText(statement, 1, key) != SQLITE_OK) {
        hostlog::Line("store", "cannot read key " + Quoted(key) + ": " + sqlite3_errmsg(db));
        return entry;
    }
    const int stepped = sqlite3_step(statement);
    if (stepped == SQLITE_ROW) {
        // A row no write of the store could leave (only in a file that cannot be repaired) reads
        // as absent.
        const std::string kind = ColumnText(statement, 0);
        const std::int64_t number = sqlite3_column_int64(statement, 1);
        if (kind == "int" && sqlite3_column_type(statement, 1) == SQLITE_INTEGER &&
            number >= std::numeric_limits<std::int32_t>::min() &&
            number <= std::numeric_limits<std::int32_t>::max()) {
            entry.kind = Kind::Int;
            entry.intValue = static_cast<std::int32_t>(number);
        } else if (kind == "text" && sqlite3_column_type(statement, 2) == SQLITE_TEXT) {
            entry.kind = Kind::Text;
            entry.textValue = ColumnText(statement, 2);
        }
    } else if (stepped != SQLITE_DONE) {
        hostlog::Line("store", "cannot read key " + Quoted(key) + ": " + sqlite3_errmsg(db));
    }
    return entry;
}

void SqliteStore::Set(std::string_view key, Entry entry) {
    const Entry held = Read(key);
    if (entry.kind != Kind::Absent && held.kind != Kind::Absent && held.kind != entry.kind) {
        const bool integer = entry.kind == Kind::Int;
        hostlog::Line("store", std::string("refused to write ") +
                                   (integer ? "an integer" : "a text") + " to key " + Quoted(key) +
                                   ", which holds " + (integer ? "a text" : "an integer"));
        return;
    }
    _unsaved.insert_or_assign(std::string(key), std::move(entry));
    if (_batchDepth == 0) {
        Land(false);
    }
}

void SqliteStore::Batch(const std::function<void()>& change) {
    if (_batchDepth > 0 || !_connection.db) {
        ++_batchDepth;
        change();
        --_batchDepth;
        return;
    }
    // Begun before the reads, so that no other game writes between them and the writes; when it
    // cannot begin, the change still runs and its writes wait in memory together.
    const bool begun = BeginWriting().IsOk();
    ++_batchDepth;
    change();
    --_batchDepth;
    Land(begun);
}

Outcome SqliteStore::BeginWriting() {
    if (_readOnly && _persistent) {
        // The file may have become writable since; a read-only connection cannot tell.
        const bool reopened = Connect(_fileName, true).cause == Failure::Cause::None;
        if (!reopened) {
            return Fault{"the file cannot be written"};
        }
    }
    return Exec(_connection.db.get(), "BEGIN IMMEDIATE");
}

void SqliteStore::Land(bool begun) {
    sqlite3* db = _connection.db.get();
    if (db == nullptr) {
        return;
    }
    Outcome landed = begun ? Outcome::Success() : BeginWriting();
    db = _connection.db.get();
    if (landed.IsOk()) {
        landed = WriteUnsaved();
    }
    if (landed.IsOk()) {
        landed = Exec(db, "COMMIT");
    }
    if (!landed.IsOk()) {
        if (sqlite3_get_autocommit(db) == 0) {
            RollBack(db);
        }
        NoteWriteFailure(landed.GetFault().message);
        return;
    }
    _unsaved.clear();
    if (_writesFailing) {
        _writesFailing = false;
        hostlog::Line("store", "the store " + Quoted(_path.string()) +
                                   " takes writes again; the changes kept in memory are saved");
    }
}

Outcome SqliteStore::WriteUnsaved() {
    sqlite3* db = _connection.db.get();
    for (const auto& [key, entry] : _unsaved) {
        sqlite3_stmt* statement = entry.kind == Kind::Int    ? _connection.writeInt.get()
                                  : entry.kind == Kind::Text ? _connection.writeText.get()
                                                             : _connection.remove.get();
        const ResetOnExit reset(statement);
        const int bound = entry.kind == Kind::Int ? sqlite3_bind_int(statement, 2, entry.intValue)
                          : entry.kind == Kind::Text ? BindText(statement, 2, entry.textValue)
                                                     : SQLITE_OK;
        if (bound != SQLITE_OK || BindText(statement, 1, key) != SQLITE_OK ||
            sqlite3_step(statement) != SQLITE_DONE) {
            return Fault{std::string(sqlite3_errmsg(db)) + " (at key " + Quoted(key) + ")"};
        }
        // The upsert changes no row only when its WHERE found that another game gave the key the
        // other kind meanwhile.
        if (entry.kind != Kind::Absent && sqlite3_changes(db) == 0) {
            const bool integer = entry.kind == Kind::Int;
            hostlog::Line("store", std::string("refused to write ") +
                                       (integer ? "an integer" : "a text") + " to key " +
                                       Quoted(key) + ", which holds " +
                                       (integer ? "a text" : "an integer"));
        }
    }
    return Outcome::Success();
}

void SqliteStore::NoteWriteFailure(const std::string& fault) {
    if (_writesFailing) {
        return;
    }
    _writesFailing = true;
    hostlog::Line("store", "cannot write to the store " + Quoted(_path.string()) + " (" + fault +
                               "); playing on with the changes in memory and trying again at "
                               "every write");
}

bool SqliteStore::HasKey(std::string_view key) const {
    return Read(key).kind != Kind::Absent;
}

std::int32_t SqliteStore::GetInt(std::string_view key) const {
    return Read(key).intValue;
}

std::string SqliteStore::GetString(std::string_view key) const {
    return Read(key).textValue;
}

void SqliteStore::SetInt(std::string_view key, std::int32_t value) {
    Set(key, Entry{Kind::Int, value, {}});
}

void SqliteStore::SetString(std::string_view key, std::string_view value) {
    Set(key, Entry{Kind::Text, 0, std::string(value)});
}

bool SqliteStore::HoldsInt(std::string_view key) const {
    return Read(key).kind == Kind::Int;
}

bool SqliteStore::HoldsString(std::string_view key) const {
    return Read(key).kind == Kind::Text;
}

void SqliteStore::Remove(std::string_view key) {
    Set(key, Entry{});
}
