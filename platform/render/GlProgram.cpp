/*
 * Compiles, links and owns a GL program, and sets up the vertex layout that the shared vertex
 * shader reads. Build turns two sources into a program id; Uniform asks that linked program for
 * locations and remembers them, so it belongs after a successful Build. The shader's attribute
 * slots 0 to 2 and the vertex array's must change together.
 */
#include "platform/render/GlProgram.h"

#include <vector>

namespace Engine {

// GLSL ES wants #version on the very first line, so the raw string opens right before it with no
// line break.
const char* const kPassThroughVertexShader = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uMatrix;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uMatrix * vec4(aPosition, 1.0);
}
)";

void MakePassThroughVertexArray(GLuint& vao, GLuint& vbo) {
    glGenVertexArrays(1, &vao);
    glBindVertexArray(vao);
    glGenBuffers(1, &vbo);
    // The attribute pointers below record whichever buffer is bound at the time, so this bind must
    // come before them.
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    // 36 bytes a vertex: position at byte 0, coordinate at byte 12 (3 floats in), colour at byte
    // 20 (5 floats in).
    const GLsizei stride = 9 * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(5 * sizeof(float)));
}

namespace {

// The compiler's or linker's message about a shader or a program.
template <typename GetLength, typename GetLog>
std::string InfoLog(GLuint id, GetLength getLength, GetLog getLog) {
    GLint length = 0;
    getLength(id, GL_INFO_LOG_LENGTH, &length);
    std::vector<char> text(static_cast<std::size_t>(length > 1 ? length : 1), '\0');
    getLog(id, length, nullptr, text.data());
    return text.data();
}

GLuint Compile(GLenum kind, const char* source, std::string& log) {
    const GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        log = InfoLog(shader, glGetShaderiv, glGetShaderInfoLog);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

} // namespace

GlProgram::~GlProgram() {
    if (id_) glDeleteProgram(id_);
}

bool GlProgram::Build(const std::string& name, const char* vertexSource, const char* fragmentSource,
                      std::string& error) {
    std::string log;
    const GLuint vs = Compile(GL_VERTEX_SHADER, vertexSource, log);
    if (!vs) {
        error = "the " + name + " vertex shader does not compile: " + log;
        return false;
    }
    const GLuint fs = Compile(GL_FRAGMENT_SHADER, fragmentSource, log);
    if (!fs) {
        glDeleteShader(vs);
        error = "the " + name + " fragment shader does not compile: " + log;
        return false;
    }
    id_ = glCreateProgram();
    glAttachShader(id_, vs);
    glAttachShader(id_, fs);
    glLinkProgram(id_);
    // The program still holds both attached shaders, so these calls only mark them; they go when
    // the program itself is deleted.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(id_, GL_LINK_STATUS, &ok);
    if (!ok) {
        error =
            "the " + name + " program does not link: " + InfoLog(id_, glGetProgramiv, glGetProgramInfoLog);
        glDeleteProgram(id_);
        id_ = 0;
        return false;
    }
    return true;
}

// A name that is not an active uniform yields -1, which is remembered too; glUniform calls
// silently ignore that location.
GLint GlProgram::Uniform(const char* name) {
    auto it = uniforms_.find(name);
    if (it != uniforms_.end()) return it->second;
    return uniforms_[name] = glGetUniformLocation(id_, name);
}

} // namespace Engine
