// SqliteStore: the key-value store on one SQLite file, and its recovery from a damaged file.
// The rollback journal (DELETE mode) keeps the store a single file at rest and survives a kill.
#include "host/store/SqliteStore.h"

#include <sqlite3.h>

#include <ctime>
#include <system_error>
#include <utility>

#include "host/Log.h"
#include "host/Quoted.h"

namespace {

// Marks a file as ours, so that another program's SQLite file is never taken for a store.
constexpr std::int32_t ApplicationId = 0x51424E4F;  // "QBNO"
constexpr std::int32_t SchemaVersion = 1;
// Another instance of the game may hold the file for the length of one write.
constexpr int BusyTimeoutMs = 2000;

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
constexpr const char* TableIndexName = "sqlite_autoindex_prefs_1";

constexpr const char* SelectSql = "SELECT kind, int_value, text_value FROM prefs WHERE key = ?1";
// One statement per write: in autocommit it is its own transaction, and the WHERE of the upsert
// refuses a key of the other kind without a separate read that could race another writer.
constexpr const char* WriteIntSql =
    "INSERT INTO prefs(key, kind, int_value) VALUES (?1, 'int', ?2) "
    "ON CONFLICT(key) DO UPDATE SET int_value = excluded.int_value WHERE kind = 'int'";
constexpr const char* WriteTextSql =
    "INSERT INTO prefs(key, kind, text_value) VALUES (?1, 'text', ?2) "
    "ON CONFLICT(key) DO UPDATE SET text_value = excluded.text_value WHERE kind = 'text'";

// Files SQLite may keep beside the database; they belong to it and move with it.
constexpr const char* SideSuffixes[] = {"-journal", "-wal", "-shm"};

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

}  // namespace

void SqliteStore::CloseDatabase::operator()(sqlite3* db) const {
    sqlite3_close_v2(db);
}

void SqliteStore::FinalizeStatement::operator()(sqlite3_stmt* statement) const {
    sqlite3_finalize(statement);
}

SqliteStore::SqliteStore(std::filesystem::path path) : _path(std::move(path)) {
    std::error_code directoryError;
    if (_path.has_parent_path()) {
        std::filesystem::create_directories(_path.parent_path(), directoryError);
    }
    const std::string where = _path.string();
    const std::u8string name = _path.u8string();
    const std::string fileName(name.begin(), name.end());

    const bool existed = Exists(_path);
    const Failure failure = Connect(fileName);
    if (failure.reason.empty()) {
        _persistent = true;
        return;
    }
    if (failure.busy) {
        FallBackToMemory("the store " + where + " is held by another process (" + failure.reason +
                         ")");
        return;
    }
    if (!existed) {
        // Whatever the failed attempt left behind is ours and holds nothing.
        RemoveWithSideFiles(_path);
        const std::string reason = directoryError ? directoryError.message() : failure.reason;
        FallBackToMemory("cannot create the store " + where + " (" + reason + ")");
        return;
    }

    std::error_code moveError;
    const std::filesystem::path aside = MoveAside(_path, moveError);
    if (aside.empty()) {
        FallBackToMemory("the store " + where + " cannot be used (" + failure.reason +
                         ") and cannot be moved aside (" + moveError.message() + ")");
        return;
    }
    const std::string unusable = "the store " + where + " cannot be used (" + failure.reason +
                                 "); moved it to " + aside.string();
    const Failure fresh = Connect(fileName);
    if (!fresh.reason.empty()) {
        RemoveWithSideFiles(_path);
        FallBackToMemory(unusable + ", but cannot create a fresh one (" + fresh.reason + ")");
        return;
    }
    _persistent = true;
    hostlog::Line("store", unusable + " and started a fresh one");
}

SqliteStore::~SqliteStore() = default;

SqliteStore::Failure SqliteStore::Connect(const std::string& name) {
    // Statements are finalized before the database they belong to closes.
    _writeText.reset();
    _writeInt.reset();
    _select.reset();
    _db.reset();

    sqlite3* raw = nullptr;
    const int opened =
        sqlite3_open_v2(name.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    Database db(raw);
    const auto failed = [&db](std::string reason) {
        return Failure{std::move(reason), IsBusy(sqlite3_errcode(db.get()))};
    };
    if (opened != SQLITE_OK) {
        return failed(sqlite3_errmsg(db.get()));
    }
    // SQLite quietly opens a file it may not write read-only; such a store could keep nothing.
    if (sqlite3_db_readonly(db.get(), "main") == 1) {
        return {"the file cannot be written"};
    }
    sqlite3_busy_timeout(db.get(), BusyTimeoutMs);
    // FULL syncs the journal and the directory, so a write that returned is on disk.
    if (sqlite3_exec(db.get(), "PRAGMA synchronous = FULL", nullptr, nullptr, nullptr) !=
        SQLITE_OK) {
        return failed(sqlite3_errmsg(db.get()));
    }
    std::string reason = CheckIntegrity(db.get());
    if (reason.empty()) {
        reason = AdoptTable(db.get());
    }
    if (!reason.empty()) {
        return failed(std::move(reason));
    }
    // Only once the file is known to be ours, since the journal mode is written into it.
    if (sqlite3_exec(db.get(), "PRAGMA journal_mode = DELETE", nullptr, nullptr, nullptr) !=
        SQLITE_OK) {
        return failed(sqlite3_errmsg(db.get()));
    }

    Statement select = Prepare(db.get(), SelectSql);
    Statement writeInt = Prepare(db.get(), WriteIntSql);
    Statement writeText = Prepare(db.get(), WriteTextSql);
    if (!select || !writeInt || !writeText) {
        return failed(sqlite3_errmsg(db.get()));
    }
    _db = std::move(db);
    _select = std::move(select);
    _writeInt = std::move(writeInt);
    _writeText = std::move(writeText);
    return {};
}

SqliteStore::Statement SqliteStore::Prepare(sqlite3* db, const char* sql) {
    sqlite3_stmt* prepared = nullptr;
    sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &prepared, nullptr);
    return Statement(prepared);
}

std::string SqliteStore::CheckIntegrity(sqlite3* db) {
    const Statement check = Prepare(db, "PRAGMA integrity_check(1)");
    if (!check || sqlite3_step(check.get()) != SQLITE_ROW) {
        return sqlite3_errmsg(db);
    }
    const std::string verdict = ColumnText(check.get(), 0);
    return verdict == "ok" ? std::string() : "integrity check: " + verdict;
}

std::string SqliteStore::AdoptTable(sqlite3* db) {
    // Reading and creating share one write transaction, so that two games starting on the same
    // new file cannot both create the table.
    if (sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) {
        return sqlite3_errmsg(db);
    }
    const Statement schema = Prepare(db, "SELECT type, name, sql FROM sqlite_master");
    const Statement application = Prepare(db, "PRAGMA application_id");
    const Statement layout = Prepare(db, "PRAGMA user_version");
    if (!schema || !application || !layout || sqlite3_step(application.get()) != SQLITE_ROW ||
        sqlite3_step(layout.get()) != SQLITE_ROW) {
        return sqlite3_errmsg(db);
    }
    const std::int64_t applicationId = sqlite3_column_int64(application.get(), 0);
    const std::int64_t version = sqlite3_column_int64(layout.get(), 0);

    bool empty = true;
    bool hasTable = false;
    bool hasOthers = false;
    int stepped = SQLITE_ROW;
    while ((stepped = sqlite3_step(schema.get())) == SQLITE_ROW) {
        const std::string type = ColumnText(schema.get(), 0);
        const std::string object = ColumnText(schema.get(), 1);
        empty = false;
        if (type == "table" && object == "prefs" && ColumnText(schema.get(), 2) == TableSql) {
            hasTable = true;
        } else if (type != "index" || object != TableIndexName) {
            hasOthers = true;
        }
    }
    if (stepped != SQLITE_DONE) {
        return sqlite3_errmsg(db);
    }

    if (empty && applicationId == 0 && version == 0) {
        // The pragmas take no parameters; these are constants of the store, never user data.
        const std::string create = std::string(TableSql) +
                                   "; PRAGMA application_id = " + std::to_string(ApplicationId) +
                                   "; PRAGMA user_version = " + std::to_string(SchemaVersion);
        if (sqlite3_exec(db, create.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) {
            return sqlite3_errmsg(db);
        }
    } else if (applicationId != ApplicationId) {
        return "it belongs to another program";
    } else if (version != SchemaVersion) {
        return "unknown layout version " + std::to_string(version);
    } else if (!hasTable || hasOthers) {
        return "its table has another layout";
    }
    if (sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
        return sqlite3_errmsg(db);
    }
    return {};
}

void SqliteStore::FallBackToMemory(const std::string& why) {
    _persistent = false;
    const Failure failure = Connect(":memory:");
    if (!failure.reason.empty()) {
        hostlog::Line("store", why + "; no store in memory either (" + failure.reason +
                                   "), nothing will be kept");
        return;
    }
    hostlog::Line("store", why + "; keeping preferences in memory until the game closes");
}

SqliteStore::Entry SqliteStore::Read(std::string_view key) const {
    Entry entry;
    sqlite3_stmt* statement = _select.get();
    if (statement == nullptr) {
        return entry;
    }
    const ResetOnExit reset(statement);
    if (BindText(statement, 1, key) != SQLITE_OK) {
        hostlog::Line("store", "cannot read key " + Quoted(key) + ": " + sqlite3_errmsg(_db.get()));
        return entry;
    }
    const int stepped = sqlite3_step(statement);
    if (stepped == SQLITE_ROW) {
        if (ColumnText(statement, 0) == "int") {
            entry.kind = Kind::Int;
            entry.intValue = sqlite3_column_int(statement, 1);
        } else {
            entry.kind = Kind::Text;
            entry.textValue = ColumnText(statement, 2);
        }
    } else if (stepped != SQLITE_DONE) {
        hostlog::Line("store", "cannot read key " + Quoted(key) + ": " + sqlite3_errmsg(_db.get()));
    }
    return entry;
}

void SqliteStore::Write(sqlite3_stmt* statement, std::string_view key, Kind kind, bool valueBound) {
    const char* what = kind == Kind::Int ? "an integer" : "a text";
    if (!valueBound || BindText(statement, 1, key) != SQLITE_OK ||
        sqlite3_step(statement) != SQLITE_DONE) {
        hostlog::Line("store", "cannot write " + std::string(what) + " to key " + Quoted(key) +
                                   ": " + sqlite3_errmsg(_db.get()));
        return;
    }
    // The upsert changes no row only when its WHERE found the key holding the other kind.
    if (sqlite3_changes(_db.get()) == 0) {
        const char* held = kind == Kind::Int ? "a text" : "an integer";
        hostlog::Line("store", "refused to write " + std::string(what) + " to key " + Quoted(key) +
                                   ", which holds " + held);
    }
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
    sqlite3_stmt* statement = _writeInt.get();
    if (statement == nullptr) {
        return;
    }
    const ResetOnExit reset(statement);
    Write(statement, key, Kind::Int, sqlite3_bind_int(statement, 2, value) == SQLITE_OK);
}

void SqliteStore::SetString(std::string_view key, std::string_view value) {
    sqlite3_stmt* statement = _writeText.get();
    if (statement == nullptr) {
        return;
    }
    const ResetOnExit reset(statement);
    Write(statement, key, Kind::Text, BindText(statement, 2, value) == SQLITE_OK);
}

bool SqliteStore::HoldsInt(std::string_view key) const {
    return Read(key).kind == Kind::Int;
}

bool SqliteStore::HoldsString(std::string_view key) const {
    return Read(key).kind == Kind::Text;
}

void SqliteStore::Remove(std::string_view key) {
    if (!_db) {
        return;
    }
    const Statement remove = Prepare(_db.get(), "DELETE FROM prefs WHERE key = ?1");
    if (!remove || BindText(remove.get(), 1, key) != SQLITE_OK ||
        sqlite3_step(remove.get()) != SQLITE_DONE) {
        hostlog::Line("store",
                      "cannot remove key " + Quoted(key) + ": " + sqlite3_errmsg(_db.get()));
    }
}
