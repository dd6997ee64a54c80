// SharedBestPlayTable: one best-play table for every test of a build and every game they start,
// in the game's own cache file (the test presets put the preference folder inside the build
// folder). Making it takes seconds, and many times that under the sanitizers, so only the first
// test that finds none makes it, through the game's own source, while the others wait on a lock
// instead of making it too.
#pragma once

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <thread>

#include "host/store/StoreLocation.h"
#include "host/strategy/BackgroundBestPlay.h"

namespace quinbo_run {

// Holds an exclusive lock on a file beside the table while the table is made.
class TableLock {
public:
    explicit TableLock(const std::filesystem::path& table)
        : _descriptor(
              ::open((table.string() + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600)) {
        if (_descriptor >= 0) {
            ::flock(_descriptor, LOCK_EX);
        }
    }
    ~TableLock() {
        if (_descriptor >= 0) {
            ::close(_descriptor);
        }
    }
    TableLock(const TableLock&) = delete;
    TableLock& operator=(const TableLock&) = delete;

private:
    int _descriptor;
};

// The shared table's file, made when it is missing, damaged or of another version. A game run
// finds it in its preference folder.
inline std::filesystem::path SharedBestPlayTable() {
    const std::filesystem::path file = StrategyCachePath();
    const TableLock lock(file);
    BackgroundBestPlay source;
    source.Prepare([file] { return file; },
                   static_cast<int>(std::max(1u, std::thread::hardware_concurrency())), true);
    source.WaitUntilReady();
    return file;
}

// The shared table made when there is no file at all, for tests that start game runs: a run
// that finds no table makes its own, and runs started side by side would each make one.
inline void EnsureSharedBestPlayTable() {
    std::error_code error;
    if (!std::filesystem::exists(StrategyCachePath(), error)) {
        SharedBestPlayTable();
    }
}

}  // namespace quinbo_run
