// GLSL ES 3.00 programs: compiling and linking, and a program built when first used.
#pragma once

#include <GLES3/gl3.h>

#include <string>

namespace eng::gl {

// Compiles and links; on failure returns 0 and describes the problem in `error`.
GLuint buildProgram(const char* vertexSource, const char* fragmentSource, std::string& error);

// Built on the first get(), so a frame pays only for the programs it draws with (each build
// costs the driver time and memory), and built again after the context that held it is gone.
// A program that does not build logs one error and is not tried again in that context.
class LazyProgram {
public:
    LazyProgram(const char* name, const char* vertexSource, const char* fragmentSource)
        : name_(name), vertex_(vertexSource), fragment_(fragmentSource) {}

    // 0 when it does not build (see error()).
    GLuint get();
    bool built() const { return id_ != 0; }
    bool failed() const { return failed_; }
    // "the <name> program does not build: <why>", once it failed.
    const std::string& error() const { return error_; }
    GLint uniform(const char* name) const { return id_ ? glGetUniformLocation(id_, name) : -1; }

    // The context is gone: the name is dropped, not deleted, and the next get() builds again.
    void forget();
    // Deletes the program (its context current).
    void release();

private:
    const char* name_;
    const char* vertex_;
    const char* fragment_;
    GLuint id_ = 0;
    bool failed_ = false;
    std::string error_;
};

}  // namespace eng::gl
