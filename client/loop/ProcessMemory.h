#pragma once

namespace client {

// This process's peak resident memory, as the kernel reports it (Linux; 0 where unknown).
class ProcessMemory {
public:
    static long PeakResidentKb();
    // Hands the heap's free pages back to the system (glibc; nothing elsewhere): start-up frees
    // megabytes it built from (font images, decoded files), which the allocator would otherwise keep.
    static void ReturnFreed();
};

}  // namespace client
