// GlHandle: owns one OpenGL object name and deletes it with its kind's call; move-only, so a GL
// resource has exactly one owner and is released exactly once.
#pragma once

#include <GLES3/gl3.h>

#include <utility>

template <class Kind>
class GlHandle {
public:
    GlHandle() = default;
    explicit GlHandle(GLuint name) : _name(name) {}
    ~GlHandle() { Release(); }
    GlHandle(const GlHandle&) = delete;
    GlHandle& operator=(const GlHandle&) = delete;
    GlHandle(GlHandle&& other) noexcept : _name(std::exchange(other._name, 0)) {}
    GlHandle& operator=(GlHandle&& other) noexcept {
        if (this != &other) {
            Release();
            _name = std::exchange(other._name, 0);
        }
        return *this;
    }

    // A new object of that kind.
    static GlHandle Create() { return GlHandle(Kind::Create()); }

    GLuint Get() const { return _name; }
    bool IsValid() const { return _name != 0; }

private:
    void Release() {
        if (_name != 0) {
            Kind::Delete(_name);
            _name = 0;
        }
    }

    GLuint _name = 0;
};
