/*
 * Scans the kernel's status text for the peak resident size.
 */
#include "client/loop/ProcessMemory.h"

#include <fstream>
#include <string>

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
        // Skips the line's remainder, so values aren't read as keys.
        status.ignore(1 << 12, '\n');
    }
    return 0;
}

}  // namespace client
