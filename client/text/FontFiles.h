#pragma once

#include <string>

namespace client {

// Where the UI fonts live on this machine: DejaVu Sans from fonts-dejavu-core for text, and the
// Material Design icon font from fonts-materialdesignicons-webfont for icons.
class FontFiles {
public:
    struct Paths {
        std::string regular;
        std::string bold;
        std::string icons;
    };

    // Throws std::runtime_error saying which file is missing, where it looked and what to install.
    static Paths Locate();
};

}  // namespace client
