#pragma once

namespace client {

// Reads and logs every pending OpenGL error (by name), so a bad call shows up at the frame it was made.
class GlErrors {
public:
    // The number of errors found; each is logged with `where`.
    static int Drain(const char* where);
    static const char* Name(unsigned error);
};

}  // namespace client
