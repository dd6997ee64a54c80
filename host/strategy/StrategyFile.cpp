// The best-play table's cache file: read whole and checked by the table itself, written whole.
#include "host/strategy/StrategyFile.h"

#include <unistd.h>

#include <cstddef>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

#include "host/Log.h"
#include "rules/StrategyTable.h"

namespace {

// Twice the table's size: anything larger is not a table, and is not read into memory.
constexpr std::uintmax_t MostBytes = 16u << 20;

}  // namespace

bool LoadStrategyTable(const std::filesystem::path& path, StrategyTable& table) {
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    // A missing file sets the error here, and the size then returned is no real length, so this
    // check has to come before the buffer is allocated.
    if (error || size > MostBytes) {
        return false;
    }
    std::vector<std::byte> bytes(static_cast<std::size_t>(size));
    std::ifstream in(path, std::ios::binary);
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // A file that cannot be opened, or has shrunk since it was measured, fails the stream tests;
    // && then skips FromBytes, so the table is not touched.
    return in && in.gcount() == static_cast<std::streamsize>(bytes.size()) &&
           table.FromBytes(bytes);
}

bool SaveStrategyTable(const std::filesystem::path& path, const StrategyTable& table) {
    const std::vector<std::byte> bytes = table.ToBytes();
    std::filesystem::path part = path;
    // Process 4711 writes "best-play.table.part4711" beside the target: runs do not share a part
    // file, and the rename stays within one folder.
    part += ".part" + std::to_string(::getpid());
    {
        std::ofstream out(part, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
        // Closing flushes the buffered bytes, so a full disk may show only now; the destructor
        // would hide that failure.
        out.close();
        if (!out) {
            hostlog::Line("best play", "cannot write " + part.string());
            std::error_code ignored;
            std::filesystem::remove(part, ignored);
            return false;
        }
    }
    std::error_code error;
    std::filesystem::rename(part, path, error);
    if (error) {
        hostlog::Line("best play",
                      "cannot put the table at " + path.string() + ": " + error.message());
        // Reuses the error variable, so the message above must be built first.
        std::filesystem::remove(part, error);
        return false;
    }
    return true;
}
