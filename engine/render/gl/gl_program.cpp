// Shader compilation, and programs built on first use.
#include "engine/render/gl/gl_program.h"

#include <vector>

#include "engine/core/log.h"

namespace eng::gl {

namespace {

// Compiles and links shader pairs, and keeps each result until it is dropped. LazyProgram::get()
// calls buildProgram(), which compiles both stages and links them; whichever step fails passes the
// driver's log up through the error string. Success and failure are both remembered until forget()
// or release(), and building or releasing needs the context to be current.
std::string infoLog(GLuint object, bool program) {
    GLint len = 0;
    if (program)
        glGetProgramiv(object, GL_INFO_LOG_LENGTH, &len);
    else
        glGetShaderiv(object, GL_INFO_LOG_LENGTH, &len);
    // The reported length includes the terminator. An empty log still gets one zero character, so
    // the string made from it is well formed.
    std::vector<char> text(static_cast<size_t>(len > 1 ? len : 1), '\0');
    if (program)
        glGetProgramInfoLog(object, len, nullptr, text.data());
    else
        glGetShaderInfoLog(object, len, nullptr, text.data());
    return std::string(text.data());
}

GLuint compile(GLenum type, const char* source, std::string& error) {
    GLuint s = glCreateShader(type);
    glShaderSource(s, 1, &source, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        error = (type == GL_VERTEX_SHADER ? "vertex shader: " : "fragment shader: ") + infoLog(s, false);
        glDeleteShader(s);
        return 0;
    }
    return s;
}

}  // namespace

GLuint buildProgram(const char* vertexSource, const char* fragmentSource, std::string& error) {
    GLuint vs = compile(GL_VERTEX_SHADER, vertexSource, error);
    if (!vs) return 0;
    GLuint fs = compile(GL_FRAGMENT_SHADER, fragmentSource, error);
    if (!fs) {
        glDeleteShader(vs);
        return 0;
    }
    GLuint p = glCreateProgram();
    glAttachShader(p, vs);
    glAttachShader(p, fs);
    glLinkProgram(p);
    // Attached shaders are only marked for deletion; the driver frees them with the program, so
    // both outcomes of the link need no further clean-up of them.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        error = "link: " + infoLog(p, true);
        glDeleteProgram(p);
        return 0;
    }
    return p;
}

GLuint LazyProgram::get() {
    // Checking failed_ keeps a broken shader from being compiled and logged again each frame.
    if (id_ || failed_) return id_;
    std::string why;
    id_ = buildProgram(vertex_, fragment_, why);
    if (!id_) {
        failed_ = true;
        error_ = std::string("the ") + name_ + " program does not build: " + why;
        Log::error("renderer: " + error_);
    }
    return id_;
}

void LazyProgram::forget() {
    id_ = 0;
    failed_ = false;
    error_.clear();
}

void LazyProgram::release() {
    // After forget() the id is 0, so a name from a lost context is not deleted here.
    if (id_) glDeleteProgram(id_);
    forget();
}

}  // namespace eng::gl
