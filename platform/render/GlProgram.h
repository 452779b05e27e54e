#pragma once
// A linked GLSL ES 3.00 program and its uniform locations. Needs a current GL ES 3 context.
#include <epoxy/gl.h>

#include <map>
#include <string>

namespace Engine {

class GlProgram {
public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    // Compiles and links; false with the compiler's log in `error`, naming the program.
    bool Build(const std::string& name, const char* vertexSource, const char* fragmentSource,
               std::string& error);
    void Use() const { glUseProgram(id_); }
    GLint Uniform(const char* name);
    GLuint Id() const { return id_; }

private:
    GLuint id_ = 0;
    std::map<std::string, GLint> uniforms_;
};

} // namespace Engine
