/*
 * Finds the peak in the kernel's status file by its VmHWM key, and trims the glibc heap on
 * request.
 */
#include "client/loop/ProcessMemory.h"

#include <fstream>
#include <string>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace client {

long ProcessMemory::PeakResidentKb() {
    std::ifstream status("/proc/self/status");
    std::string key;
    while (status >> key) {
        if (key == "VmHWM:") {
            long kb = 0;
            status >> kb;
            return kb;
        }
        // Skips the rest of the line, so that the next word read is a key.
        status.ignore(1 << 12, '\n');
    }
    return 0;
}

void ProcessMemory::ReturnFreed() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

}  // namespace client
