#include "app/balance/ChildProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <exception>

namespace app {

namespace {

constexpr int kBodyThrew = 70;

void CloseEnds(int (&ends)[2]) {
    for (int& end : ends) {
        if (end >= 0) close(end);
        end = -1;
    }
}

[[noreturn]] void RunForked(const std::function<int()>& body, int out, int err) {
    dup2(out, STDOUT_FILENO);
    dup2(err, STDERR_FILENO);
    // A shell starts a background job with SIGINT ignored, and the caller may hold signals back (an
    // interrupt watch): the child holds none and takes the stop signals as usual, so that it still
    // stops when told to.
    for (const int stop : {SIGINT, SIGTERM}) std::signal(stop, SIG_DFL);
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    int code = kBodyThrew;
    try {
        code = body();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
    } catch (...) {
        std::fprintf(stderr, "the child failed with an unknown exception\n");
    }
    std::fflush(nullptr);
    _exit(code);
}

}  // namespace

bool ChildProcess::OpenStreams(int (&out)[2], int (&err)[2]) {
    out[0] = out[1] = err[0] = err[1] = -1;
    if (pipe2(out, O_CLOEXEC) == 0 && pipe2(err, O_CLOEXEC) == 0) return true;
    error = std::string("cannot make a pipe: ") + std::strerror(errno);
    CloseEnds(out);
    CloseEnds(err);
    return false;
}

void ChildProcess::Started(int (&out)[2], int (&err)[2], bool started) {
    close(out[1]);
    close(err[1]);
    if (!started) {
        pid = -1;
        close(out[0]);
        close(err[0]);
        return;
    }
    outFd = out[0];
    errFd = err[0];
}

ChildProcess::ChildProcess(const std::function<int()>& body) {
    int out[2];
    int err[2];
    if (!OpenStreams(out, err)) return;
    // What this process has buffered would be written twice, by it and by its copy.
    std::fflush(nullptr);
    pid = fork();
    if (pid == 0) RunForked(body, out[1], err[1]);
    if (pid < 0) error = std::string("cannot start a child: ") + std::strerror(errno);
    Started(out, err, pid > 0);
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
