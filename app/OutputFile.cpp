/*
 * Checks output paths and writes bytes to them. Write chooses between two routes: ReplaceWhole for
 * a regular file or a free name, WriteThrough for whatever else stands there. The helpers that
 * write return a message on failure and nothing on success, and the first problem met is the one
 * reported. Problem lets a command refuse a path early, but Write does not depend on it and
 * reports its own failures.
 */
#include "app/OutputFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace app {

namespace {

namespace fs = std::filesystem;

std::string ErrorText(int error) {
    return std::system_category().message(error);
}

// A bare name such as "out.png" has no parent path, so its folder is given as "." instead of an
// empty name that no system call accepts.
std::string FolderOf(const std::string& path) {
    const fs::path parent = fs::path(path).parent_path();
    return parent.empty() ? "." : parent.string();
}

// Every byte, through short writes and interrupts.
std::optional<std::string> WriteAll(int fd, std::string_view bytes, const std::string& path) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        // A result of 0 sets no errno, so it is reported as EIO; counting it as progress would
        // loop forever.
        if (written <= 0) return "cannot write " + path + ": " + ErrorText(written < 0 ? errno : EIO);
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return std::nullopt;
}

// close can be the first call to report a failed write, so its result counts. EINTR is not taken
// as a failure, and close is not repeated: on Linux the descriptor is already released by then.
std::optional<std::string> CloseChecked(int fd, const std::string& path) {
    if (::close(fd) != 0 && errno != EINTR) return "cannot write " + path + ": " + ErrorText(errno);
    return std::nullopt;
}

std::optional<std::string> WriteThrough(const std::string& path, std::string_view bytes) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) return "cannot open " + path + ": " + ErrorText(errno);
    std::optional<std::string> problem = WriteAll(fd, bytes, path);
    // The file is closed even after a failed write, so that the descriptor does not leak; the
    // write's own problem still comes first.
    const std::optional<std::string> closed = CloseChecked(fd, path);
    return problem ? problem : closed;
}

// The new file keeps the rights of the one it replaces; a new one gets what the umask leaves.
mode_t RightsFor(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) == 0) return info.st_mode & 07777;
    // The umask can be read only by setting it, so it is set to 0 and put back at once. A mask of
    // 022 gives a new file 0644.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

std::optional<std::string> ReplaceWhole(const std::string& path, std::string_view bytes) {
    const fs::path target(path);
    // The temporary file lies in the target's own folder because rename does not work across file
    // systems.
    std::string temporary =
        (fs::path(FolderOf(path)) / ("." + target.filename().string() + ".tmp-XXXXXX")).string();
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) return "cannot write in the folder of " + path + ": " + ErrorText(errno);
    std::optional<std::string> problem = WriteAll(fd, bytes, path);
    // mkostemp creates the file with rights 0600, so the final rights are set before the rename
    // puts it under the target's name.
    if (!problem && ::fchmod(fd, RightsFor(path)) != 0)
        problem = "cannot write " + path + ": " + ErrorText(errno);
    // The bytes must reach the disk before the rename, or a crash could leave the target's name on
    // an incomplete file.
    if (!problem && ::fdatasync(fd) != 0) problem = "cannot write " + path + ": " + ErrorText(errno);
    const std::optional<std::string> closed = CloseChecked(fd, path);
    if (!problem) problem = closed;
    if (!problem && ::rename(temporary.c_str(), path.c_str()) != 0)
        problem = "cannot replace " + path + ": " + ErrorText(errno);
    if (problem) ::unlink(temporary.c_str());
    return problem;
}

// The regular file a path names, through links: the one to replace. Nothing when it names none.
std::optional<std::string> RegularFileAt(const std::string& path) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0) return std::nullopt;
    if (S_ISREG(info.st_mode)) return path;
    // lstat describes the link itself, so stat is needed to learn what it leads to. A broken link,
    // or one to a device, yields nothing.
    if (!S_ISLNK(info.st_mode) || ::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
        return std::nullopt;
    char resolved[PATH_MAX];
    // Renaming over the link would replace the link with a plain file; the resolved path makes
    // ReplaceWhole replace what it points to.
    if (!::realpath(path.c_str(), resolved)) return std::nullopt;
    return std::string(resolved);
}

}  // namespace

std::optional<std::string> OutputFile::Problem(const std::string& path) {
    if (path.empty()) return "the file name is empty";
    struct stat info {};
    if (::stat(path.c_str(), &info) == 0) {
        if (S_ISDIR(info.st_mode)) return path + " is a folder";
        return std::nullopt;
    }
    // A missing file is no problem in itself, so ENOENT and ENOTDIR go on to the folder checks,
    // which can name the cause better.
    if (errno != ENOENT && errno != ENOTDIR) return "cannot reach " + path + ": " + ErrorText(errno);
    const std::string folder = FolderOf(path);
    if (::stat(folder.c_str(), &info) != 0) return "the folder " + folder + " does not exist";
    if (!S_ISDIR(info.st_mode)) return folder + " is not a folder";
    if (::access(folder.c_str(), W_OK) != 0)
        return "cannot write in the folder " + folder + ": " + ErrorText(errno);
    return std::nullopt;
}

std::optional<std::string> OutputFile::Write(const std::string& path, std::string_view bytes) {
    if (const std::optional<std::string> regular = RegularFileAt(path)) return ReplaceWhole(*regular, bytes);
    struct stat info {};
    // Nothing there yet, and no link pointing on: a new file, made whole.
    if (::lstat(path.c_str(), &info) != 0) return ReplaceWhole(path, bytes);
    return WriteThrough(path, bytes);
}

}  // namespace app
