#pragma once

#include <string>

namespace client {

// A linked vertex + fragment shader program. Compile and link failures throw with the driver's log.
class GlProgram {
public:
    // defines (whole "#define" lines) go in after each source's #version line: one source, variants.
    GlProgram(std::string name, const char* vertexSource, const char* fragmentSource,
              const std::string& defines = {});
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    void Use() const;
    // Location of a uniform; -1 (ignored by GL) when the program has none of that name.
    int Uniform(const char* uniformName) const;

private:
    unsigned Compile(unsigned stage, const char* source, const std::string& defines) const;

    std::string name;
    unsigned id = 0;
};

}  // namespace client
