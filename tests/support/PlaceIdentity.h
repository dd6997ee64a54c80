// PlaceIdentity: what stands at a path, to compare it before and after a run without opening it
// (a FIFO must not be read): its kind, inode, size and time of change, and a regular file's bytes.
#pragma once

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

inline std::string PlaceIdentity(const std::filesystem::path& path) {
    struct stat info {};
    if (lstat(path.c_str(), &info) != 0) {
        return "absent";
    }
    // Appended piece by piece: one long sum trips a false -Wrestrict in GCC 12.
    std::string identity;
    for (const long long part :
         {static_cast<long long>(info.st_mode), static_cast<long long>(info.st_ino),
          static_cast<long long>(info.st_size), static_cast<long long>(info.st_mtim.tv_sec),
          static_cast<long long>(info.st_mtim.tv_nsec)}) {
        identity += std::to_string(part);
        identity += ' ';
    }
    if (S_ISREG(info.st_mode)) {
        std::ifstream file(path, std::ios::binary);
        identity.append(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }
    return identity;
}
