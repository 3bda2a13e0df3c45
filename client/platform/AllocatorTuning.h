#pragma once

namespace client {

// Software OpenGL allocates and frees large vertex and bin buffers every frame; by default the C
// library hands each one back to the system and faults it in again on the next frame. Keeping freed
// memory in the process removes that churn (a few milliseconds a frame under Mesa's llvmpipe).
class AllocatorTuning {
public:
    static void KeepFreedMemory();
};

}  // namespace client
