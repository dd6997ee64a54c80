// DamagedFile: a cache file written over in its middle and cut short, as a crash or a full disk
// leaves one, for tests of what a run makes of it.
#pragma once

#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

// Flips bits of the file's middle byte, then keeps only its first `keep` bytes.
inline void DamageFile(const std::filesystem::path& file, std::size_t keep) {
    std::vector<char> bytes;
    {
        std::ifstream in(file, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    if (!bytes.empty()) {
        bytes[bytes.size() / 2] = static_cast<char>(bytes[bytes.size() / 2] ^ 0x33);
    }
    bytes.resize(std::min(keep, bytes.size()));
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}
