// The binaries ride in the painted-art cache's file format, which already bounds, sums and
// replaces its entries safely: each is packed into the rows of an image, its length and the GL's
// format for it first. Nothing a binary says is trusted past the driver's own check in
// glProgramBinary, which refuses one of another driver or build.
#include "host/render/ProgramCache.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <utility>
#include <vector>

namespace {

// The packed image's width; its height is as many rows as the binary needs.
constexpr int PackedWidth = 1024;
constexpr std::size_t HeaderBytes = 2 * sizeof(std::uint32_t);

struct Binary {
    GLenum format = 0;
    std::vector<std::uint8_t> bytes;
};

RgbaImage Pack(const Binary& binary) {
    const std::size_t total = HeaderBytes + binary.bytes.size();
    const std::size_t rowBytes = static_cast<std::size_t>(PackedWidth) * 4;
    RgbaImage image(PackedWidth, static_cast<int>((total + rowBytes - 1) / rowBytes));
    const std::uint32_t format = binary.format;
    const auto size = static_cast<std::uint32_t>(binary.bytes.size());
    std::memcpy(image.pixels.data(), &format, sizeof format);
    std::memcpy(image.pixels.data() + sizeof format, &size, sizeof size);
    std::copy(binary.bytes.begin(), binary.bytes.end(), image.pixels.begin() + HeaderBytes);
    return image;
}

std::optional<Binary> Unpack(const RgbaImage& image) {
    if (image.pixels.size() < HeaderBytes) {
        return std::nullopt;
    }
    std::uint32_t format = 0;
    std::uint32_t size = 0;
    std::memcpy(&format, image.pixels.data(), sizeof format);
    std::memcpy(&size, image.pixels.data() + sizeof format, sizeof size);
    if (size > image.pixels.size() - HeaderBytes) {
        return std::nullopt;
    }
    const auto first = image.pixels.begin() + HeaderBytes;
    return Binary{format, std::vector<std::uint8_t>(first, first + size)};
}

std::string GlString(GLenum name) {
    const auto* text = reinterpret_cast<const char*>(glGetString(name));
    return text != nullptr ? text : "";
}

}  // namespace

ProgramCache::ProgramCache(std::filesystem::path file)
    : _file(std::move(file), FormatVersion), _binaries(false) {
    // WebGL has no program binaries: there the cache is never asked and every program compiles.
#ifndef __EMSCRIPTEN__
    GLint formats = 0;
    glGetIntegerv(GL_NUM_PROGRAM_BINARY_FORMATS, &formats);
    _binaries = formats > 0;
#endif
}

ProgramCache::~ProgramCache() {
    // A cache that cannot be written only means compiling again next time.
    static_cast<void>(Save());
}

std::string ProgramCache::Key(std::string_view name, const char* vertexSource,
                              const char* fragmentSource) {
    std::string identity = GlString(GL_VENDOR) + '\n' + GlString(GL_RENDERER) + '\n' +
                           GlString(GL_VERSION) + '\n' + vertexSource + '\n' + fragmentSource;
    const std::uint64_t sum = PaintedCache::Checksum(
        reinterpret_cast<const std::uint8_t*>(identity.data()), identity.size());
    std::string key(name);
    key += ':';
    for (int shift = 60; shift >= 0; shift -= 4) {
        key += "0123456789abcdef"[(sum >> shift) & 0xF];
    }
    return key;
}

GLuint ProgramCache::Link(std::string_view name, const char* vertexSource,
                          const char* fragmentSource) {
    if (!_binaries) {
        return 0;
    }
    std::optional<RgbaImage> packed = _file.Find(Key(name, vertexSource, fragmentSource));
    std::optional<Binary> binary = packed ? Unpack(*packed) : std::nullopt;
    if (!binary) {
        return 0;
    }
    GLuint program = glCreateProgram();
    glProgramBinary(program, binary->format, binary->bytes.data(),
                    static_cast<GLsizei>(binary->bytes.size()));
    GLint linked = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    // A refused binary leaves an error to take, and the program is compiled from its sources.
    static_cast<void>(glGetError());
    if (linked != GL_TRUE) {
        glDeleteProgram(program);
        return 0;
    }
    return program;
}

void ProgramCache::Keep(std::string_view name, const char* vertexSource, const char* fragmentSource,
                        GLuint program) {
    if (!_binaries) {
        return;
    }
    GLint length = 0;
    glGetProgramiv(program, GL_PROGRAM_BINARY_LENGTH, &length);
    if (length <= 0) {
        return;
    }
    Binary binary;
    binary.bytes.resize(static_cast<std::size_t>(length));
    GLsizei written = 0;
    glGetProgramBinary(program, length, &written, &binary.format, binary.bytes.data());
    if (glGetError() != GL_NO_ERROR || written <= 0) {
        return;
    }
    binary.bytes.resize(static_cast<std::size_t>(written));
    _file.Keep(Key(name, vertexSource, fragmentSource), Pack(binary));
}

std::string ProgramCache::Save() {
    return _file.IsStale() ? _file.Save() : std::string();
}
