/*
 * Runs a step with stdout and stderr sent to two files, then reads their text back into memory.
 * Catch swaps the descriptors themselves, so C++ streams, stdio and direct writes are all caught,
 * and each call empties and reuses the same two files.
 */
#include "fuzz/ProgramOutput.h"

#include <fcntl.h>
#include <sanitizer/common_interface_defs.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <iostream>

#include "fuzz/FuzzGame.h"

namespace {

int OpenFile(const std::string& path) {
    const int file = open(path.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (file < 0) FuzzGame::Fault("cannot open " + path + " to catch the program's output");
    return file;
}

void FlushAll() {
    std::cout.flush();
    std::cerr.flush();
    std::fflush(nullptr);
}

// Empties `file` and puts it in the place of `stream`.
void Redirect(int file, int stream) {
    // The offset still stands where the last read ended; without the seek, new output would start
    // after a gap of zero bytes.
    if (ftruncate(file, 0) != 0 || lseek(file, 0, SEEK_SET) != 0 || dup2(file, stream) < 0)
        FuzzGame::Fault("cannot catch the program's output");
}

std::string ReadBack(int file) {
    std::string text;
    char block[4096];
    if (lseek(file, 0, SEEK_SET) != 0) FuzzGame::Fault("cannot read back the program's output");
    for (ssize_t got; (got = read(file, block, sizeof block)) > 0;)
        text.append(block, static_cast<std::size_t>(got));
    return text;
}

}  // namespace

ProgramOutput::ProgramOutput(const std::string& folder)
    : outFile(OpenFile(folder + "/stdout")),
      errFile(OpenFile(folder + "/stderr")),
      realOut(fcntl(STDOUT_FILENO, F_DUPFD_CLOEXEC, 3)),
      realErr(fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 3)) {
    if (realOut < 0 || realErr < 0) FuzzGame::Fault("cannot keep the fuzzer's own output");
    // Sanitizer reports go to the kept stderr, so one raised inside a step does not end up in the
    // catch file.
    __sanitizer_set_report_fd(reinterpret_cast<void*>(static_cast<std::intptr_t>(realErr)));
}

ProgramOutput::~ProgramOutput() {
    __sanitizer_set_report_fd(reinterpret_cast<void*>(static_cast<std::intptr_t>(STDERR_FILENO)));
    for (const int file : {outFile, errFile, realOut, realErr}) close(file);
}

void ProgramOutput::Catch(const std::function<void()>& step) {
    FlushAll();
    Redirect(outFile, STDOUT_FILENO);
    Redirect(errFile, STDERR_FILENO);
    step();
    // Text still buffered must reach the files before the descriptors are put back, or it would
    // come out on the real output.
    FlushAll();
    dup2(realOut, STDOUT_FILENO);
    dup2(realErr, STDERR_FILENO);
    out = ReadBack(outFile);
    err = ReadBack(errFile);
}
