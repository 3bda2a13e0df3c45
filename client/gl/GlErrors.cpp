/*
 * Empties the pending OpenGL errors into the log and counts them. GL keeps an error until
 * glGetError reads it, so a drain also reports errors raised by earlier calls, and `where` can
 * only name the stretch since the previous drain.
 */
#include "client/gl/GlErrors.h"

#include <epoxy/gl.h>

#include "engine/log/Log.h"

namespace client {

const char* GlErrors::Name(unsigned error) {
    switch (error) {
        case GL_INVALID_ENUM:
            return "GL_INVALID_ENUM";
        case GL_INVALID_VALUE:
            return "GL_INVALID_VALUE";
        case GL_INVALID_OPERATION:
            return "GL_INVALID_OPERATION";
        case GL_INVALID_FRAMEBUFFER_OPERATION:
            return "GL_INVALID_FRAMEBUFFER_OPERATION";
        case GL_OUT_OF_MEMORY:
            return "GL_OUT_OF_MEMORY";
        // An unlisted code can still be identified, since Drain logs its number in hex too.
        default:
            return "unknown GL error";
    }
}

int GlErrors::Drain(const char* where) {
    int count = 0;
    // A lost context can report errors forever; a bounded loop cannot hang the frame.
    for (GLenum error = glGetError(); error != GL_NO_ERROR && count < 32; error = glGetError()) {
        engine::Log::Error("OpenGL error {} (0x{:04x}) {}", Name(error), error, where);
        ++count;
    }
    return count;
}

}  // namespace client
