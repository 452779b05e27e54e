#pragma once
// A linked GLSL ES 3.00 program and its uniform locations. Needs a current GL ES 3 context.
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h> // WebGL2: the browser resolves the calls, no loader needed
#else
#include <epoxy/gl.h>
#endif

#include <map>
#include <string>

namespace Engine {

// A vertex shader that places `aPosition` by `uMatrix` and hands a 2D coordinate (`vUv`) and a
// colour (`vColor`) on to the fragment shader: the UI's and the particles'.
extern const char* const kPassThroughVertexShader;
// A vertex array and its stream buffer (both made and bound) with that shader's attributes: nine
// floats a vertex, position (3), coordinate (2) and colour (4).
void MakePassThroughVertexArray(GLuint& vao, GLuint& vbo);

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
