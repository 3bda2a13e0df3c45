#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace app {

// A file that a command writes. Nothing or a regular file at the path is replaced whole: the bytes go
// to a temporary file beside it that is then renamed over it, so that a reader never sees half of it
// and a failed write leaves the old one as it was. Anything else standing there (a FIFO, a device, a
// link to one) is written through, as a shell's redirection does.
class OutputFile {
public:
    // Why the path cannot be written, told before any work starts (an empty path, a folder, a missing
    // folder); nothing when it can. Creates nothing.
    static std::optional<std::string> Problem(const std::string& path);
    // Why writing failed part way (a full disk, say); nothing when every byte reached the file.
    static std::optional<std::string> Write(const std::string& path, std::string_view bytes);
};

}  // namespace app
