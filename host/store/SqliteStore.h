// SqliteStore: the persistent key-value store, one SQLite file with one row per key.
//
// Every write (or batch of writes) is its own transaction and is durable when the call returns.
// Only this game's own store is ever changed: a place that is not a regular file, or a file that
// is not ours, is left as it is. A store of ours with bad rows keeps every readable row; one that
// cannot be read at all is moved aside (its name gains ".damaged-<timestamp>") and a fresh store
// starts in its place. Writes that cannot reach the file wait in memory and are tried again at
// every write. Each of these says so in one line.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "host/Fault.h"
#include "platform/Store.h"

struct sqlite3;
struct sqlite3_stmt;

class SqliteStore final : public Store {
public:
    // Opens (or creates) the store at that path, recovering what it can of a damaged file. Falls
    // back to a store that lives in memory only when the path is not ours to use or even a fresh
    // file cannot be made, so that the game still runs; IsPersistent() then reports false.
    explicit SqliteStore(std::filesystem::path path);
    ~SqliteStore() override;
    SqliteStore(const SqliteStore&) = delete;
    SqliteStore& operator=(const SqliteStore&) = delete;

    // Whether a store may be opened at that path, found without changing anything there; the
    // fault (a bad request) says why it is not a place for this game's store: "is a folder", "is
    // another program's SQLite file"...
    [[nodiscard]] static Outcome CheckPlace(const std::filesystem::path& path);

    bool HasKey(std::string_view key) const override;
    std::int32_t GetInt(std::string_view key) const override;
    std::string GetString(std::string_view key) const override;
    void SetInt(std::string_view key, std::int32_t value) override;
    void SetString(std::string_view key, std::string_view value) override;
    void Batch(const std::function<void()>& change) override;

    const std::filesystem::path& GetPath() const { return _path; }
    // Whether the values read come from the file (false for a store in memory).
    bool IsPersistent() const { return _persistent; }
    // Whether some writes have not reached the file yet and live in memory only.
    bool HasUnsavedWrites() const { return !_unsaved.empty(); }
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
    // The row of one key, read in one statement so that kind and value always agree; an absent
    // entry among the unsaved writes is a removal.
    struct Entry {
        Kind kind = Kind::Absent;
        std::int32_t intValue = 0;
        std::string textValue;
    };

    // Why a database could not be made ready; an empty reason when it was.
    struct Failure {
        enum class Cause {
            None,
            // Another process holds the file: it is busy, not damaged, and must not be moved.
            Busy,
            // The file may be read but not written.
            ReadOnly,
            // The file is another program's: it must not be moved.
            NotOurs,
            // The file is ours and cannot be read, or cannot be opened at all.
            Unusable,
        };
        std::string reason;
        Cause cause = Cause::None;
    };

    // An open database with the statements the store runs on it.
    struct Connection {
        Database db;
        Statement select;
        Statement writeInt;
        Statement writeText;
        Statement remove;
    };

    // Opens the database of that name, checks, repairs or creates its table and prepares the
    // statements; read-only connections check and prepare only. A database that did not exist
    // before (`made`) holds nothing to check.
    Failure Connect(const std::string& name, bool writable, bool made = false);
    static Statement Prepare(sqlite3* db, const char* sql);
    // Moves the file aside and starts a fresh one, or falls back to memory when it cannot.
    void StartAfresh(const std::string& name, const std::string& reason);
    // Continues on a database in memory, logging why together with what was already done.
    void FallBackToMemory(const std::string& why);
    Entry Read(std::string_view key) const;
    // Keeps the write among the unsaved ones and lands them, unless a batch is open.
    void Set(std::string_view key, Entry entry);
    // Writes every unsaved write in one transaction (already begun when `begun`).
    void Land(bool begun);
    // Writes the unsaved writes into the open transaction.
    [[nodiscard]] Outcome WriteUnsaved();
    // Begins a write transaction, first reopening a read-only file for writing.
    [[nodiscard]] Outcome BeginWriting();
    void NoteWriteFailure(const std::string& fault);

    std::filesystem::path _path;
    std::string _fileName;
    bool _persistent = false;
    bool _readOnly = false;
    bool _writesFailing = false;
    int _batchDepth = 0;
    Connection _connection;
    std::map<std::string, Entry, std::less<>> _unsaved;
};
