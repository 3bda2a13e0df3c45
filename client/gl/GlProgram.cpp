/*
 * Builds a GL program from two shader sources and owns it until destruction. The constructor
 * compiles both stages with the same defines, links them and lets the shader objects go. Failures
 * throw, so an instance that exists is a linked program.
 */
#include "client/gl/GlProgram.h"

#include <stdexcept>
#include <string_view>
#include <utility>
#include <vector>

#include <epoxy/gl.h>

namespace client {

namespace {

std::string InfoLog(GLuint object, bool isProgram) {
    GLint length = 0;
    if (isProgram) {
        glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    } else {
        glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    }
    // GL's length includes the terminating null and is 0 when there is no log. The one-byte
    // minimum then makes the result an empty string.
    std::vector<char> text(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
    if (isProgram) {
        glGetProgramInfoLog(object, length, nullptr, text.data());
    } else {
        glGetShaderInfoLog(object, length, nullptr, text.data());
    }
    return text.data();
}

}  // namespace

GlProgram::GlProgram(std::string programName, const char* vertexSource, const char* fragmentSource,
                     const std::string& defines)
    : name(std::move(programName)) {
    const GLuint vertex = Compile(GL_VERTEX_SHADER, vertexSource, defines);
    const GLuint fragment = Compile(GL_FRAGMENT_SHADER, fragmentSource, defines);
    id = glCreateProgram();
    glAttachShader(id, vertex);
    glAttachShader(id, fragment);
    glLinkProgram(id);
    // GL only marks attached shaders for deletion and frees them along with the program, so the
    // program is the one name left to own.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint linked = GL_FALSE;
    glGetProgramiv(id, GL_LINK_STATUS, &linked);
    if (linked != GL_TRUE) {
        // The log has to be read before the program is deleted. The deletion is needed here
        // because a constructor that throws never runs its destructor.
        const std::string log = InfoLog(id, true);
        glDeleteProgram(id);
        throw std::runtime_error("shader program '" + name + "' does not link: " + log);
    }
}

GlProgram::~GlProgram() {
    glDeleteProgram(id);
}

unsigned GlProgram::Compile(unsigned stage, const char* source, const std::string& defines) const {
    const std::string_view text(source);
    // GLSL wants #version ahead of other code, so the defines go in after the first newline: for
    // "#version 330\n" that is index 13. The defines must end in a newline themselves, or the next
    // source line would run into them. A source without a newline gets them at its end.
    const std::size_t afterVersion =
        text.find('\n') == std::string_view::npos ? text.size() : text.find('\n') + 1;
    const std::string full =
        std::string(text.substr(0, afterVersion)) + defines + std::string(text.substr(afterVersion));
    // The null length array below tells GL to read up to the terminator; it copies the text, so
    // `full` may die with this call.
    const char* pointer = full.c_str();
    const GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &pointer, nullptr);
    glCompileShader(shader);
    GLint compiled = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (compiled != GL_TRUE) {
        const std::string log = InfoLog(shader, false);
        glDeleteShader(shader);
        throw std::runtime_error("shader '" + name +
                                 (stage == GL_VERTEX_SHADER ? "' (vertex)" : "' (fragment)") +
                                 " does not compile: " + log);
    }
    return shader;
}

void GlProgram::Use() const {
    glUseProgram(id);
}

int GlProgram::Uniform(const char* uniformName) const {
    return glGetUniformLocation(id, uniformName);
}

}  // namespace client
