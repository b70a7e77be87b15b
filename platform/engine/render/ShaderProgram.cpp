#include "platform/engine/render/ShaderProgram.h"

#include "platform/engine/base/Log.h"

#include <epoxy/gl.h>

#include <array>

namespace C4 {
namespace {

/// Reports the object's log when its `status` is false.
void Check(GLuint object, GLenum status, PFNGLGETSHADERIVPROC getValue, PFNGLGETSHADERINFOLOGPROC getLog) {
    GLint succeeded = GL_FALSE;
    getValue(object, status, &succeeded);
    if (!succeeded) {
        std::array<char, 1024> log{};
        getLog(object, log.size(), nullptr, log.data());
        ReportProblem(String("A shader cannot be built: ") + log.data());
    }
}

void AttachShader(GLuint program, GLenum stage, std::string_view source) {
    const String text = "#version 330 core\n" + String(source);
    const char* characters = text.c_str();
    const GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &characters, nullptr);
    glCompileShader(shader);
    Check(shader, GL_COMPILE_STATUS, glGetShaderiv, glGetShaderInfoLog);
    glAttachShader(program, shader);
    glDeleteShader(shader); // it lives on while it is attached
}

} // namespace

ShaderProgram::ShaderProgram(std::string_view vertexSource, std::string_view fragmentSource)
    : handle_(glCreateProgram()) {
    AttachShader(handle_, GL_VERTEX_SHADER, vertexSource);
    AttachShader(handle_, GL_FRAGMENT_SHADER, fragmentSource);
    glLinkProgram(handle_);
    Check(handle_, GL_LINK_STATUS, glGetProgramiv, glGetProgramInfoLog);
}

ShaderProgram::~ShaderProgram() {
    glDeleteProgram(handle_);
}

void ShaderProgram::Use() const {
    glUseProgram(handle_);
}

int ShaderProgram::GetUniformLocation(const char* name) const {
    return glGetUniformLocation(handle_, name);
}

} // namespace C4
