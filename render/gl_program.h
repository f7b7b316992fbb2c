#pragma once

#include <epoxy/gl.h>

#include <map>
#include <string>

namespace render {

// A linked vertex + fragment shader pair. A build failure is logged with the driver's
// message and leaves the program invalid (it then draws nothing).
class GlProgram {
public:
    GlProgram(const char* vertexSource, const char* fragmentSource, const std::string& name);
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    bool valid() const { return program_ != 0; }
    void Use() const { glUseProgram(program_); }
    GLint Uniform(const char* name);  // -1 when the shader has no such uniform

private:
    GLuint program_ = 0;
    std::map<std::string, GLint, std::less<>> uniforms_;
};

}  // namespace render
