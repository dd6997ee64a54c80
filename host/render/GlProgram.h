// GlProgram: a linked GLSL ES 3.00 program and its uniform locations, compiled when first used (or
// asked to). A shader that fails to compile or link is reported once on the log and leaves an
// invalid program that draws nothing.
#pragma once

#include <GLES3/gl3.h>

#include <string>
#include <string_view>
#include <unordered_map>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

class ProgramCache;

class GlProgram {
public:
    // The name only labels the log line of a failure; the sources must outlive the program.
    GlProgram(std::string_view name, const char* vertexSource, const char* fragmentSource);
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    // From now on links it from the binary kept in that cache when there is one, and keeps the
    // binary of one compiled from its sources there; the cache must outlive its compiling.
    void UseCache(ProgramCache& cache) { _cache = &cache; }
    // Compiles and links it now, if that has not been done: where the GL's work is best spent.
    void Compile();
    // Compiled and linked without a fault.
    bool IsValid() {
        Compile();
        return _program != 0;
    }
    // Makes it current, compiling it first if need be; false (and nothing bound) for an invalid
    // program.
    bool Use();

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

    std::string _name;
    const char* _vertexSource;
    const char* _fragmentSource;
    ProgramCache* _cache = nullptr;
    bool _compiled = false;
    GLuint _program = 0;
    std::unordered_map<std::string, GLint> _locations;
};
