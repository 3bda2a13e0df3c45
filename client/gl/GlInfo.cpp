/*
 * Chooses a frame's sample count by searching the GL renderer string for software rasteriser
 * names, so a context must be current.
 */
#include "client/gl/GlInfo.h"

#include <string_view>

#include <epoxy/gl.h>

namespace client {

bool GlInfo::IsSoftware() {
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    // With no name to search, the context counts as a GPU and FrameSamples answers 4.
    if (!name) return false;
    const std::string_view renderer(name);
    for (std::string_view software : {"llvmpipe", "softpipe", "swrast"}) {
        if (renderer.find(software) != std::string_view::npos) return true;
    }
    return false;
}

int GlInfo::FrameSamples() {
    return IsSoftware() ? 1 : 4;
}

}  // namespace client
