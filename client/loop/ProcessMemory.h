#pragma once

namespace client {

// This process's peak resident memory, as the kernel reports it (Linux; 0 where unknown).
class ProcessMemory {
public:
    static long PeakResidentKb();
};

}  // namespace client
