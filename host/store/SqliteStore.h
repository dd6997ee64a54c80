// SqliteStore: the persistent key-value store, one SQLite file with one row per key.
//
// Every write is its own transaction and is durable when the call returns. A file that cannot be
// opened or is damaged is moved aside (its name gains ".damaged-<timestamp>"), a fresh store
// starts in its place, and one line is logged.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "platform/Store.h"

struct sqlite3;
struct sqlite3_stmt;

class SqliteStore final : public Store {
public:
    // Opens (or creates) the store at that path, recovering from a damaged file. Falls back to a
    // store that lives in memory only when even a fresh file cannot be made, so that the game
    // still runs; IsPersistent() then reports false.
    explicit SqliteStore(std::filesystem::path path);
    ~SqliteStore() override;
    SqliteStore(const SqliteStore&) = delete;
    SqliteStore& operator=(const SqliteStore&) = delete;

    bool HasKey(std::string_view key) const override;
    std::int32_t GetInt(std::string_view key) const override;
    std::string GetString(std::string_view key) const override;
    void SetInt(std::string_view key, std::int32_t value) override;
    void SetString(std::string_view key, std::string_view value) override;

    const std::filesystem::path& GetPath() const { return _path; }
    bool IsPersistent() const { return _persistent; }
    // Whether the key holds an integer (false when absent or a text).
    bool HoldsInt(std::string_view key) const;
    // Whether the key holds a text (false when absent or an integer).
    bool HoldsString(std::string_view key) const;
    // Deletes the key, durably, so that it reads as absent; for repairs by the application, since
    // the game itself never deletes a key.
    void Remove(std::string_view key);

private:
    struct CloseDatabase {
        void operator()(sqlite3* db) const;
    };
    struct FinalizeStatement {
        void operator()(sqlite3_stmt* statement) const;
    };
    using Database = std::unique_ptr<sqlite3, CloseDatabase>;
    using Statement = std::unique_ptr<sqlite3_stmt, FinalizeStatement>;

    enum class Kind { Absent, Int, Text };
    // The row of one key, read in one statement so that kind and value always agree.
    struct Entry {
        Kind kind = Kind::Absent;
        std::int32_t intValue = 0;
        std::string textValue;
    };

    // Why a database could not be made ready; an empty reason when it was.
    struct Failure {
        std::string reason;
        // Another process holds the file: it is busy, not damaged, and must not be moved.
        bool busy = false;
    };

    // Opens the database of that name, checks or creates its table and prepares the statements.
    Failure Connect(const std::string& name);
    static Statement Prepare(sqlite3* db, const char* sql);
    // Why the file is not a sound SQLite database; empty when it is.
    static std::string CheckIntegrity(sqlite3* db);
    // Why the file does not hold the store's table; creates the table in a file that is empty.
    static std::string AdoptTable(sqlite3* db);
    // Continues on a database in memory, logging why together with what was already done.
    void FallBackToMemory(const std::string& why);
    Entry Read(std::string_view key) const;
    // Runs one prepared upsert whose value is bound; logs a refusal or a failure.
    void Write(sqlite3_stmt* statement, std::string_view key, Kind kind, bool valueBound);

    std::filesystem::path _path;
    bool _persistent = false;
    Database _db;
    Statement _select;
    Statement _writeInt;
    Statement _writeText;
};
