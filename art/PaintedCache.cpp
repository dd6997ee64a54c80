// Nothing in the file is trusted before it is checked: every size is bounded and every byte summed,
// so a file cut short, written over or of another program reads as no cache at all.
#include "art/PaintedCache.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <fstream>
#include <system_error>
#include <utility>

namespace {

// The file: this magic word, the format's and the art's versions, an index (each key with its
// image's size, place and checksum) closed by the index's own checksum, then the images' pixels.
constexpr std::array<char, 8> Magic{'Q', 'N', 'B', 'O', 'A', 'R', 'T', '\n'};

std::uint64_t ByteCount(std::uint32_t width, std::uint32_t height) {
    return static_cast<std::uint64_t>(width) * height * 4;
}

// Reads the index's fields in the machine's byte order, summing what it reads; a short read
// leaves it failed for good.
class IndexReader {
public:
    explicit IndexReader(std::ifstream& in) : _in(in) {}

    template <class Number>
    Number Read() {
        Number value{};
        std::array<char, sizeof(Number)> bytes{};
        if (Bytes(bytes.data(), bytes.size())) {
            std::memcpy(&value, bytes.data(), sizeof value);
        }
        return value;
    }
    bool Bytes(char* out, std::size_t size) {
        if (!_ok || !_in.read(out, static_cast<std::streamsize>(size))) {
            _ok = false;
            return false;
        }
        _seen.insert(_seen.end(), out, out + size);
        return true;
    }
    bool IsOk() const { return _ok; }
    std::uint64_t Sum() const {
        return PaintedCache::Checksum(reinterpret_cast<const std::uint8_t*>(_seen.data()),
                                      _seen.size());
    }

private:
    std::ifstream& _in;
    std::vector<char> _seen;
    bool _ok = true;
};

class IndexWriter {
public:
    template <class Number>
    void Write(Number value) {
        std::array<char, sizeof(Number)> bytes{};
        std::memcpy(bytes.data(), &value, sizeof value);
        Bytes(bytes.data(), bytes.size());
    }
    void Bytes(const char* bytes, std::size_t size) {
        _bytes.insert(_bytes.end(), bytes, bytes + size);
    }
    const std::vector<char>& Get() const { return _bytes; }

private:
    std::vector<char> _bytes;
};

}  // namespace

std::uint64_t PaintedCache::Checksum(const std::uint8_t* bytes, std::size_t size) {
    // Eight bytes a step, each multiplied in and rotated, so a changed, moved or missing byte
    // changes the sum; fast enough to check a skin in a fraction of a millisecond.
    constexpr std::uint64_t Mix1 = 0x87C37B91114253D5ull;
    constexpr std::uint64_t Mix2 = 0x4CF5AD432745937Full;
    std::uint64_t sum = 0x9E3779B97F4A7C15ull ^ size;
    std::size_t i = 0;
    for (; i + 8 <= size; i += 8) {
        std::uint64_t word = 0;
        std::memcpy(&word, bytes + i, 8);
        sum = std::rotl(sum ^ (word * Mix1), 31) * Mix2;
    }
    std::uint64_t tail = 0;
    if (i < size) {
        std::memcpy(&tail, bytes + i, size - i);
    }
    sum = std::rotl(sum ^ (tail * Mix1), 31) * Mix2;
    return sum ^ (sum >> 29);
}

PaintedCache::PaintedCache(std::filesystem::path file, std::uint32_t artVersion)
    : _file(std::move(file)), _artVersion(artVersion) {
    ReadIndex();
}

void PaintedCache::ReadIndex() {
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(_file, error);
    if (!std::filesystem::exists(status)) {
        return;
    }
    _damaged = true;
    // A FIFO would block the read, a device never end: only a regular file is read.
    if (!std::filesystem::is_regular_file(status)) {
        return;
    }
    const std::uintmax_t fileSize = std::filesystem::file_size(_file, error);
    std::ifstream in(_file, std::ios::binary);
    if (error || !in) {
        return;
    }
    IndexReader reader(in);
    std::array<char, Magic.size()> magic{};
    reader.Bytes(magic.data(), magic.size());
    const auto format = reader.Read<std::uint32_t>();
    const auto art = reader.Read<std::uint32_t>();
    const auto count = reader.Read<std::uint32_t>();
    if (!reader.IsOk() || magic != Magic || format != FormatVersion || art != _artVersion ||
        count > MostEntries) {
        return;
    }
    std::vector<Entry> entries(count);
    for (Entry& entry : entries) {
        const auto keyBytes = reader.Read<std::uint32_t>();
        if (keyBytes > MostKeyBytes) {
            return;
        }
        entry.key.resize(keyBytes);
        reader.Bytes(entry.key.data(), keyBytes);
        entry.width = reader.Read<std::uint32_t>();
        entry.height = reader.Read<std::uint32_t>();
        entry.offset = reader.Read<std::uint64_t>();
        entry.checksum = reader.Read<std::uint64_t>();
        if (entry.width == 0 || entry.height == 0 || entry.width > MostSide ||
            entry.height > MostSide || entry.offset > fileSize ||
            ByteCount(entry.width, entry.height) > fileSize - entry.offset) {
            return;
        }
    }
    const std::uint64_t sum = reader.Sum();
    if (reader.Read<std::uint64_t>() != sum || !reader.IsOk()) {
        return;
    }
    _entries = std::move(entries);
    _damaged = false;
}

std::optional<RgbaImage> PaintedCache::ReadEntry(const Entry& entry) const {
    std::ifstream in(_file, std::ios::binary);
    RgbaImage image(static_cast<int>(entry.width), static_cast<int>(entry.height));
    in.seekg(static_cast<std::streamoff>(entry.offset));
    if (!in ||
        !in.read(reinterpret_cast<char*>(image.pixels.data()),
                 static_cast<std::streamsize>(image.pixels.size())) ||
        Checksum(image.pixels.data(), image.pixels.size()) != entry.checksum) {
        return std::nullopt;
    }
    return image;
}

std::optional<RgbaImage> PaintedCache::Find(std::string_view key) {
    std::lock_guard hold(_lock);
    for (const Kept& kept : _kept) {
        if (kept.key == key) {
            return *kept.image;
        }
    }
    auto found = std::find_if(_entries.begin(), _entries.end(),
                              [key](const Entry& entry) { return entry.key == key; });
    if (found == _entries.end()) {
        return std::nullopt;
    }
    std::optional<RgbaImage> image = ReadEntry(*found);
    if (!image) {
        _entries.erase(found);
        _damaged = true;
    }
    return image;
}

void PaintedCache::Keep(std::string key, RgbaImage image) {
    std::lock_guard hold(_lock);
    std::erase_if(_kept, [&key](const Kept& kept) { return kept.key == key; });
    _kept.push_back({std::move(key), std::make_shared<const RgbaImage>(std::move(image))});
}

bool PaintedCache::IsStale() const {
    std::lock_guard hold(_lock);
    return _damaged || !_kept.empty();
}

std::string PaintedCache::Save() {
    std::vector<Entry> old;
    std::vector<Kept> kept;
    {
        std::lock_guard hold(_lock);
        old = _entries;
        kept = _kept;
    }
    // The images to write: the kept ones, and the old file's that nothing replaced and that still
    // read back whole.
    std::vector<Kept> images = kept;
    for (const Entry& entry : old) {
        const bool replaced = std::any_of(kept.begin(), kept.end(),
                                          [&entry](const Kept& k) { return k.key == entry.key; });
        if (replaced || images.size() >= MostEntries) {
            continue;
        }
        if (std::optional<RgbaImage> image = ReadEntry(entry)) {
            images.push_back({entry.key, std::make_shared<const RgbaImage>(std::move(*image))});
        }
    }
    std::erase_if(images, [](const Kept& k) {
        return k.key.size() > MostKeyBytes || k.image->width <= 0 || k.image->height <= 0 ||
               k.image->width > static_cast<int>(MostSide) ||
               k.image->height > static_cast<int>(MostSide);
    });
    if (images.size() > MostEntries) {
        images.resize(MostEntries);
    }

    // The index's size is known before any offset: its fields have fixed sizes but the keys.
    std::uint64_t indexSize = Magic.size() + 3 * sizeof(std::uint32_t) + sizeof(std::uint64_t);
    for (const Kept& image : images) {
        indexSize += 3 * sizeof(std::uint32_t) + image.key.size() + 2 * sizeof(std::uint64_t);
    }
    std::vector<Entry> written;
    IndexWriter index;
    index.Bytes(Magic.data(), Magic.size());
    index.Write(FormatVersion);
    index.Write(_artVersion);
    index.Write(static_cast<std::uint32_t>(images.size()));
    std::uint64_t offset = indexSize;
    for (const Kept& image : images) {
        Entry entry{image.key, static_cast<std::uint32_t>(image.image->width),
                    static_cast<std::uint32_t>(image.image->height), offset,
                    Checksum(image.image->pixels.data(), image.image->pixels.size())};
        index.Write(static_cast<std::uint32_t>(entry.key.size()));
        index.Bytes(entry.key.data(), entry.key.size());
        index.Write(entry.width);
        index.Write(entry.height);
        index.Write(entry.offset);
        index.Write(entry.checksum);
        offset += image.image->pixels.size();
        written.push_back(std::move(entry));
    }
    index.Write(
        Checksum(reinterpret_cast<const std::uint8_t*>(index.Get().data()), index.Get().size()));

    std::filesystem::path fresh = _file;
    fresh += ".new";
    {
        std::ofstream out(fresh, std::ios::binary | std::ios::trunc);
        out.write(index.Get().data(), static_cast<std::streamsize>(index.Get().size()));
        for (const Kept& image : images) {
            out.write(reinterpret_cast<const char*>(image.image->pixels.data()),
                      static_cast<std::streamsize>(image.image->pixels.size()));
        }
        out.close();
        if (!out) {
            std::error_code ignored;
            std::filesystem::remove(fresh, ignored);
            return "cannot write " + fresh.string();
        }
    }
    std::lock_guard hold(_lock);
    std::error_code error;
    // Only a file is replaced: a folder, FIFO, socket or device at the path is someone else's.
    const std::filesystem::file_status status = std::filesystem::symlink_status(_file, error);
    if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
        std::filesystem::remove(fresh, error);
        return "left " + _file.string() + " as it is: it is not a file";
    }
    std::filesystem::rename(fresh, _file, error);
    if (error) {
        std::filesystem::remove(fresh, error);
        return "cannot replace " + _file.string();
    }
    _entries = std::move(written);
    _damaged = false;
    // What was kept while the file was written waits for the next Save.
    std::erase_if(_kept, [&kept](const Kept& k) {
        return std::any_of(kept.begin(), kept.end(),
                           [&k](const Kept& saved) { return saved.image == k.image; });
    });
    return "";
}
