/*
 * Opens its file on construction, which empties an existing one, and fills it in a single Write.
 */
#include "app/balance/OutputFile.h"

#include <cstdio>
#include <utility>

namespace app {

OutputFile::OutputFile(std::string path, const char* what) : path(std::move(path)), what(what) {
    if (!this->path.empty()) out.open(this->path, std::ios::binary | std::ios::trunc);
}

bool OutputFile::Write(const std::string& text) {
    if (path.empty()) return true;
    out << text;
    // Closing flushes the buffer, so a failure at that point still shows in the check below.
    out.close();
    if (out) return true;
    SayUnwritable();
    return false;
}

void OutputFile::SayUnwritable() const {
    std::fprintf(stderr, "mergefront balance: cannot write the %s file %s\n", what, path.c_str());
}

}  // namespace app
