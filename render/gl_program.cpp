/*
 * Builds a GL program from two shader sources and looks up its uniforms. The constructor compiles
 * both stages, links them and drops the shader objects; when a step fails it logs the driver's
 * message and program_ stays 0, which valid(), Uniform and the destructor all test or report.
 */
#include "render/gl_program.h"

#include "core/system/logger.h"

#include <vector>

namespace render {

namespace {

std::string InfoLog(GLuint object, bool isProgram) {
    GLint length = 0;
    if (isProgram) glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    else glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    // The reported length counts the closing zero. At least one zeroed char is kept, so an empty
    // log still reads as an empty string.
    std::vector<char> text(static_cast<size_t>(length > 0 ? length : 1), '\0');
    if (isProgram) glGetProgramInfoLog(object, length, nullptr, text.data());
    else glGetShaderInfoLog(object, length, nullptr, text.data());
    return text.data();
}

GLuint Compile(GLenum type, const char* source, const std::string& name) {
    GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        engine::Logger::Error("Shader '" + name + "' does not compile: " + InfoLog(shader, false));
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

GlProgram::GlProgram(const char* vertexSource, const char* fragmentSource, const std::string& name) {
    GLuint vertex = Compile(GL_VERTEX_SHADER, vertexSource, name);
    // Compiled even if the vertex stage failed, so one run logs the errors of both.
    GLuint fragment = Compile(GL_FRAGMENT_SHADER, fragmentSource, name);
    if (vertex && fragment) {
        program_ = glCreateProgram();
        glAttachShader(program_, vertex);
        glAttachShader(program_, fragment);
        glLinkProgram(program_);
        GLint ok = 0;
        glGetProgramiv(program_, GL_LINK_STATUS, &ok);
        if (!ok) {
            engine::Logger::Error("Shader '" + name + "' does not link: " + InfoLog(program_, true));
            glDeleteProgram(program_);
            program_ = 0;
        }
    }
    // A shader still attached is only marked for deletion here; GL frees it along with the
    // program.
    if (vertex) glDeleteShader(vertex);
    if (fragment) glDeleteShader(fragment);
}

GlProgram::~GlProgram() {
    if (program_) glDeleteProgram(program_);
}

GLint GlProgram::Uniform(const char* name) {
    auto it = uniforms_.find(name);
    if (it != uniforms_.end()) return it->second;
    GLint location = program_ ? glGetUniformLocation(program_, name) : -1;
    // Misses are stored as -1 too, so an absent uniform asks the driver only once. Locations
    // cannot change, as the program is linked just once.
    uniforms_.emplace(name, location);
    return location;
}

}  // namespace render
