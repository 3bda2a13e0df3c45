#pragma once

#include <string>

namespace client {

// Where the UI font lives on this machine (DejaVu Sans from fonts-dejavu-core).
class FontFiles {
public:
    struct Paths {
        std::string regular;
        std::string bold;
    };

    // Throws std::runtime_error saying which file is missing, where it looked and what to install.
    static Paths Locate();
};

}  // namespace client
