#pragma once

#include <string_view>

namespace C4 {

/// A linked OpenGL program. It must not outlive the display manager, whose context it lives in.
class ShaderProgram {
public:
    /// The sources are GLSL 3.30 without a version line. A failure is reported with the compiler's messages.
    ShaderProgram(std::string_view vertexSource, std::string_view fragmentSource);
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    void Use() const;
    int GetUniformLocation(const char* name) const;

private:
    unsigned handle_;
};

} // namespace C4
