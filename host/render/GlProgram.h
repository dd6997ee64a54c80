// GlProgram: a linked GLSL ES 3.00 program and its uniform locations. A shader that fails to
// compile or link is reported once on the log and leaves an invalid program that draws nothing.
#pragma once

#include <GLES3/gl3.h>

#include <string>
#include <string_view>
#include <unordered_map>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

class GlProgram {
public:
    // The name only labels the log line of a failure.
    GlProgram(std::string_view name, const char* vertexSource, const char* fragmentSource);
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    bool IsValid() const { return _program != 0; }
    // Makes it current; false (and nothing bound) for an invalid program.
    bool Use() const;

    void Set(const char* uniform, int value);
    void Set(const char* uniform, float value);
    void Set(const char* uniform, glm::vec2 value);
    void Set(const char* uniform, glm::vec3 value);
    void Set(const char* uniform, glm::vec4 value);
    void Set(const char* uniform, const glm::mat4& value);
    void Set(const char* uniform, const glm::vec3* values, int count);
    void Set(const char* uniform, const glm::vec4* values, int count);

private:
    GLint Location(const char* uniform);

    GLuint _program = 0;
    std::unordered_map<std::string, GLint> _locations;
};
