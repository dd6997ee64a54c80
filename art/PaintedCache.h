// PaintedCache: costly painted images (the die skins, the surfaces) kept in one file between runs,
// each under the key of the look it was painted from, so that a start shows them unpainted.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "art/RgbaImage.h"

// Safe to share between threads: every call takes the cache's lock, and Save writes the new file
// outside it.
class PaintedCache {
public:
    // The layout of the file; a file of another is someone else's.
    static constexpr std::uint32_t FormatVersion = 1;
    // No image is larger than this on a side, and no file holds more entries or longer keys: a
    // file that says otherwise is damaged.
    static constexpr std::uint32_t MostSide = 4096;
    static constexpr std::uint32_t MostEntries = 1024;
    static constexpr std::uint32_t MostKeyBytes = 256;

    // Reads the index of the file, whose images `artVersion` of the painters painted. A missing,
    // foreign, damaged or truncated file, or one of other art, leaves the cache empty, and the
    // next Save writes it anew.
    PaintedCache(std::filesystem::path file, std::uint32_t artVersion);

    // The image kept under that key, read from the file and checked, or one kept since; none when
    // there is none or its pixels are damaged (then the next Save leaves it out).
    std::optional<RgbaImage> Find(std::string_view key);
    // Keeps a painted image for the next Save.
    void Keep(std::string key, RgbaImage image);
    // Whether the file lacks something that was kept, or holds something damaged.
    bool IsStale() const;
    // Writes every sound image of the old file and every kept one to a new file, which then takes
    // the old one's place in one rename; a run that stops half-way leaves the old file whole, and
    // anything at the path but a file (a folder, a FIFO) is left as it is. The fault, or empty.
    std::string Save();

    // A 64-bit checksum of those bytes, for the file's index and each image.
    static std::uint64_t Checksum(const std::uint8_t* bytes, std::size_t size);

private:
    struct Entry {
        std::string key;
        std::uint32_t width = 0;
        std::uint32_t height = 0;
        std::uint64_t offset = 0;
        std::uint64_t checksum = 0;
    };
    // Shared, so that Save can write them while the game keeps finding them.
    struct Kept {
        std::string key;
        std::shared_ptr<const RgbaImage> image;
    };

    void ReadIndex();
    std::optional<RgbaImage> ReadEntry(const Entry& entry) const;

    std::filesystem::path _file;
    std::uint32_t _artVersion;
    mutable std::mutex _lock;
    std::vector<Entry> _entries;
    std::vector<Kept> _kept;
    // The file on disk holds something that should not be there (or is not a cache at all).
    bool _damaged = false;
};
