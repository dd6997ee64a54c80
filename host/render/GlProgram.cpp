// Shader compilation with the driver's own message on failure, and uniforms looked up once.
#include "host/render/GlProgram.h"

#include <string>

#include <glm/gtc/type_ptr.hpp>

#include "host/Fault.h"
#include "host/Log.h"
#include "host/render/ProgramCache.h"

namespace {

// Owns a shader object for as long as the program is being linked.
class ShaderStage {
public:
    explicit ShaderStage(GLenum type) : _shader(glCreateShader(type)) {}
    ~ShaderStage() { glDeleteShader(_shader); }
    // A copy would delete the same shader name twice.
    ShaderStage(const ShaderStage&) = delete;
    ShaderStage& operator=(const ShaderStage&) = delete;

    GLuint Get() const { return _shader; }

    // The fault is the driver's message.
    [[nodiscard]] Outcome Compile(const char* source) {
        // The null length array makes GL read the source up to its terminating zero.
        glShaderSource(_shader, 1, &source, nullptr);
        glCompileShader(_shader);
        GLint compiled = GL_FALSE;
        glGetShaderiv(_shader, GL_COMPILE_STATUS, &compiled);
        if (compiled == GL_TRUE) {
            return Outcome::Success();
        }
        return Fault{InfoLog(_shader, glGetShaderiv, glGetShaderInfoLog)};
    }

    // Shaders and programs have separate query calls of the same shape; taking them as parameters
    // lets a failed link use this too.
    template <class GetIv, class GetLog>
    static std::string InfoLog(GLuint object, GetIv getIv, GetLog getLog) {
        GLint length = 0;
        getIv(object, GL_INFO_LOG_LENGTH, &length);
        // The reported length counts the terminating zero and is 0 when there is no log, so at
        // least one byte is reserved. A length of 12 leaves 11 characters after the cut below,
        // while no log leaves an empty string and the stock message.
        std::string message(static_cast<std::size_t>(length > 1 ? length : 1), '\0');
        getLog(object, static_cast<GLsizei>(message.size()), nullptr, message.data());
        message.resize(message.find('\0') == std::string::npos ? message.size()
                                                               : message.find('\0'));
        // One log line: the driver's message may span several.
        for (char& c : message) {
            if (c == '\n' || c == '\r') {
                c = ' ';
            }
        }
        return message.empty() ? "no message from the driver" : message;
    }

private:
    GLuint _shader;
};

}  // namespace

GlProgram::GlProgram(std::string_view name, const char* vertexSource, const char* fragmentSource)
    : _name(name), _vertexSource(vertexSource), _fragmentSource(fragmentSource) {}

// Tries the cache first and falls back to the sources. Each failure returns with _program still 0,
// which is what IsValid and Use test.
void GlProgram::Compile() {
    if (_compiled) {
        return;
    }
    // Set before the work starts, so a failed program is neither compiled nor logged again at each
    // use.
    _compiled = true;
    const std::string_view name = _name;
    if (_cache != nullptr) {
        _program = _cache->Link(name, _vertexSource, _fragmentSource);
        // A zero from the cache means that nothing usable was linked, and the sources are compiled
        // instead.
        if (_program != 0) {
            return;
        }
    }
    ShaderStage vertex(GL_VERTEX_SHADER);
    ShaderStage fragment(GL_FRAGMENT_SHADER);
    if (Outcome compiled = vertex.Compile(_vertexSource); !compiled.IsOk()) {
        hostlog::Line("render",
                      std::string(name) + " vertex shader: " + compiled.GetFault().message);
        return;
    }
    if (Outcome compiled = fragment.Compile(_fragmentSource); !compiled.IsOk()) {
        hostlog::Line("render",
                      std::string(name) + " fragment shader: " + compiled.GetFault().message);
        return;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vertex.Get());
    glAttachShader(program, fragment.Get());
    if (_cache != nullptr && _cache->KeepsBinaries()) {
        // The hint takes effect at the next link, so it has to come before glLinkProgram.
        glProgramParameteri(program, GL_PROGRAM_BINARY_RETRIEVABLE_HINT, GL_TRUE);
    }
    glLinkProgram(program);
    GLint linked = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (linked != GL_TRUE) {
        hostlog::Line("render",
                      std::string(name) + " program link: " +
                          ShaderStage::InfoLog(program, glGetProgramiv, glGetProgramInfoLog));
        glDeleteProgram(program);
        return;
    }
    // An attached shader is only marked for deletion and lives on with its program. Once detached,
    // both are freed when the two stages go out of scope.
    glDetachShader(program, vertex.Get());
    glDetachShader(program, fragment.Get());
    // Assigned only after a successful link, so a nonzero name can be used as it is.
    _program = program;
    if (_cache != nullptr) {
        // Reached only by a program built from its sources; one linked by the cache has returned
        // earlier.
        _cache->Keep(name, _vertexSource, _fragmentSource, program);
    }
}

GlProgram::~GlProgram() {
    // The GL context that holds the program still has to be current here.
    if (_program != 0) {
        glDeleteProgram(_program);
    }
}

// Has to succeed before any Set, because the glUniform calls write to whichever program is
// current.
bool GlProgram::Use() {
    Compile();
    if (_program == 0) {
        return false;
    }
    glUseProgram(_program);
    return true;
}

// A missing uniform is remembered as -1, which glUniform calls silently ignore. A lookup made
// before the program is compiled would be remembered as -1 as well, so Set belongs after Use.
GLint GlProgram::Location(const char* uniform) {
    auto found = _locations.find(uniform);
    if (found != _locations.end()) {
        return found->second;
    }
    GLint location = _program != 0 ? glGetUniformLocation(_program, uniform) : -1;
    _locations.emplace(uniform, location);
    return location;
}

void GlProgram::Set(const char* uniform, int value) {
    glUniform1i(Location(uniform), value);
}

void GlProgram::Set(const char* uniform, float value) {
    glUniform1f(Location(uniform), value);
}

void GlProgram::Set(const char* uniform, glm::vec2 value) {
    glUniform2fv(Location(uniform), 1, glm::value_ptr(value));
}

void GlProgram::Set(const char* uniform, glm::vec3 value) {
    glUniform3fv(Location(uniform), 1, glm::value_ptr(value));
}

void GlProgram::Set(const char* uniform, glm::vec4 value) {
    glUniform4fv(Location(uniform), 1, glm::value_ptr(value));
}

void GlProgram::Set(const char* uniform, const glm::mat4& value) {
    // No transpose is needed, as glm stores matrices by column, the order GL reads.
    glUniformMatrix4fv(Location(uniform), 1, GL_FALSE, glm::value_ptr(value));
}

void GlProgram::Set(const char* uniform, const glm::vec3* values, int count) {
    // Reads count vectors in a row from the first one, so 4 values are 12 packed floats; the array
    // has to hold at least one.
    glUniform3fv(Location(uniform), count, glm::value_ptr(values[0]));
}

void GlProgram::Set(const char* uniform, const glm::vec4* values, int count) {
    glUniform4fv(Location(uniform), count, glm::value_ptr(values[0]));
}
