#pragma once

#include <fstream>
#include <string>

namespace app {

// A file that a command writes at its end, opened at its start, so that a path that cannot be written
// is told before a long run rather than after it. No path: nothing is written, and that is fine.
class OutputFile {
public:
    OutputFile(std::string path, const char* what);

    bool Usable() const { return path.empty() || out.is_open(); }
    // Writes the whole text and closes the file; false, after saying so, when that failed.
    bool Write(const std::string& text);
    // "mergefront balance: cannot write the WHAT file PATH" on stderr.
    void SayUnwritable() const;

private:
    std::string path;
    const char* what;
    std::ofstream out;
};

}  // namespace app
