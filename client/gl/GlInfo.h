#pragma once

namespace client {

// What the current OpenGL context runs on.
class GlInfo {
public:
    // Mesa's software rasterisers, which pay for every pixel on the CPU.
    static bool IsSoftware();
    // Multisampling for frames: 4x on a GPU; none in software, where each sample costs as much as a
    // pixel and the frame budget cannot carry it.
    static int FrameSamples();
};

}  // namespace client
