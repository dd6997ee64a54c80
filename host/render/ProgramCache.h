// ProgramCache: the GL's own linked programs kept in a file between runs, so that a start links
// them from the driver's binaries instead of compiling GLSL before its first frame.
#pragma once

#include <GLES3/gl3.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "art/PaintedCache.h"

class ProgramCache {
public:
    // The layout of a binary in the file; one of another is compiled again.
    static constexpr std::uint32_t FormatVersion = 1;

    // Reads the file's index (a missing or damaged file is an empty cache, written anew later).
    explicit ProgramCache(std::filesystem::path file);
    // Writes what was kept since, if anything.
    ~ProgramCache();
    ProgramCache(const ProgramCache&) = delete;
    ProgramCache& operator=(const ProgramCache&) = delete;

    // Whether the GL hands out binaries to keep (a browser's does not).
    bool KeepsBinaries() const { return _binaries; }
    // A program linked from the binary kept for those sources on this driver, or 0 when there is
    // none or the driver refuses it (after its update, say).
    GLuint Link(std::string_view name, const char* vertexSource, const char* fragmentSource);
    // Keeps the binary of a program linked from those sources, for the next run.
    void Keep(std::string_view name, const char* vertexSource, const char* fragmentSource,
              GLuint program);
    // Writes the file now if it lacks something kept; the fault, or empty.
    std::string Save();

private:
    // Where the binaries of those sources are kept: their name, and a checksum of the sources and
    // of the driver that linked them.
    static std::string Key(std::string_view name, const char* vertexSource,
                           const char* fragmentSource);

    PaintedCache _file;
    // Whether the GL can hand out binaries at all (a browser's cannot).
    bool _binaries;
};
