// A linked GLSL ES 3.00 program and its uniform locations.
#pragma once

#include <GLES3/gl3.h>

#include <string>

namespace eng::gl {

// Compiles and links; on failure returns 0 and describes the problem in `error`.
GLuint buildProgram(const char* vertexSource, const char* fragmentSource, std::string& error);

// A program and the uniforms the renderer sets, looked up once.
struct Program {
    GLuint id = 0;
    GLint uniform(const char* name) const { return id ? glGetUniformLocation(id, name) : -1; }
};

}  // namespace eng::gl
