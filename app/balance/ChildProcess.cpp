#include "app/balance/ChildProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>

extern char** environ;

namespace app {

namespace {

struct Pipe {
    int read = -1;
    int write = -1;
    bool Open() {
        int ends[2];
        if (pipe2(ends, O_CLOEXEC) != 0) return false;
        read = ends[0];
        write = ends[1];
        return true;
    }
    void Close() {
        if (read >= 0) close(read);
        if (write >= 0) close(write);
        read = write = -1;
    }
};

}  // namespace

ChildProcess::ChildProcess(const std::string& executable, const std::vector<std::string>& arguments) {
    Pipe out;
    Pipe err;
    if (arguments.empty() || !out.Open() || !err.Open()) {
        error = std::string("cannot make a pipe: ") + std::strerror(errno);
        out.Close();
        err.Close();
        return;
    }
    std::vector<char*> argv;
    argv.reserve(arguments.size() + 1);
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out.write, STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, err.write, STDERR_FILENO);
    // The caller may hold signals back (an interrupt watch); the child starts with none held.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t none;
    sigemptyset(&none);
    posix_spawnattr_setsigmask(&attributes, &none);
    // A shell starts a background job with SIGINT ignored; the child must still stop when told to.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    posix_spawnattr_setsigdefault(&attributes, &stopSignals);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    const int failed = posix_spawn(&pid, executable.c_str(), &actions, &attributes, argv.data(), environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    close(out.write);
    close(err.write);
    if (failed != 0) {
        pid = -1;
        error = "cannot start " + arguments[0] + ": " + std::strerror(failed);
        close(out.read);
        close(err.read);
        return;
    }
    outFd = out.read;
    errFd = err.read;
}

ChildProcess::~ChildProcess() {
    if (Running()) {
        kill(pid, SIGKILL);
        Reap();
    }
    if (outFd >= 0) close(outFd);
    if (errFd >= 0) close(errFd);
}

void ChildProcess::ReadInto(int& fd, std::string& into) {
    if (fd < 0) return;
    std::array<char, 65536> buffer;
    const ssize_t n = read(fd, buffer.data(), buffer.size());
    if (n > 0) {
        into.append(buffer.data(), static_cast<std::size_t>(n));
        return;
    }
    if (n < 0 && errno == EINTR) return;
    close(fd);
    fd = -1;
}

int ChildProcess::Reap() {
    if (!Running()) return -1;
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    pid = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void ChildProcess::Terminate() {
    if (Running()) kill(pid, SIGTERM);
}

}  // namespace app
