#include "Output.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>

namespace vexlo::tool {
namespace {

// A failed flush before a message on standard error, reported by the next
// write to standard output or by the final close.
int flushError = 0;

}  // namespace

int IoError(const char* what, const std::string& where, int error) {
    std::fprintf(stderr, "vexlo: cannot %s %s: %s\n", what, where.c_str(), std::strerror(error));
    return ExitIoError;
}

// Standard output is buffered: a failure may surface at a later write or at
// the final flush, and every one of them ends the run.
bool WriteOutput(const std::string& text) {
    if (flushError != 0) {
        IoError("write", "standard output", flushError);
        return false;
    }
    errno = 0;
    if (std::fwrite(text.data(), 1, text.size(), stdout) == text.size()) return true;
    IoError("write", "standard output", errno);
    return false;
}

namespace {

// The permissions a file written anew gets, as fopen would give it: those of
// the file it replaces, or read and write for all less the umask.
mode_t ModeFor(const struct stat* existing) {
    if (existing != nullptr) return existing->st_mode & 07777;
    const mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

bool WriteAll(int descriptor, const std::string& contents) {
    for (size_t written = 0; written < contents.size();) {
        const ssize_t count = write(descriptor, contents.data() + written, contents.size() - written);
        if (count < 0 && errno == EINTR) continue;
        if (count < 0) return false;
        written += static_cast<size_t>(count);
    }
    return true;
}

// Writes and closes; the errno of what failed in `error`.
bool WriteAndClose(int descriptor, const std::string& contents, int& error) {
    bool written = WriteAll(descriptor, contents);
    error = errno;
    if (close(descriptor) != 0 && written) {
        written = false;
        error = errno;
    }
    return written;
}

}  // namespace

// A file is written under a temporary name beside it and renamed into place
// once it is whole, so that a failed write (a full disk) leaves the old
// file or none, never a part, and a symbolic link in its place is replaced,
// not followed. What is neither a file nor a link (a device, a pipe) is
// written as it is.
bool WriteFile(const std::string& path, const std::string& contents) {
    if (path == "-") return WriteOutput(contents);
    const auto failed = [&](int error) {
        IoError("write", "'" + path + "'", error);
        return false;
    };
    struct stat existing;
    const bool exists = lstat(path.c_str(), &existing) == 0;
    int error = 0;
    if (exists && !S_ISREG(existing.st_mode) && !S_ISLNK(existing.st_mode) && !S_ISDIR(existing.st_mode)) {
        const int descriptor = open(path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
        if (descriptor < 0) return failed(errno);
        return WriteAndClose(descriptor, contents, error) || failed(error);
    }
    const size_t slash = path.rfind('/');
    std::string temporary = (slash == std::string::npos ? "" : path.substr(0, slash + 1)) + ".vexlo-XXXXXX";
    const int descriptor = mkostemp(temporary.data(), O_CLOEXEC);
    if (descriptor < 0) return failed(errno);
    const bool kept = exists && S_ISREG(existing.st_mode);
    bool written = fchmod(descriptor, ModeFor(kept ? &existing : nullptr)) == 0;
    if (!written) {
        error = errno;
        close(descriptor);
    } else {
        written = WriteAndClose(descriptor, contents, error);
    }
    if (written && rename(temporary.c_str(), path.c_str()) != 0) {
        written = false;
        error = errno;
    }
    if (written) return true;
    unlink(temporary.c_str());
    return failed(error);
}

std::string UnwritableName(const std::string& path) {
    const size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash + 1);
    // The file system's own limit where the folder exists; the system's
    // otherwise (it is made by then, or the write fails).
    const long limit = pathconf(folder.c_str(), _PC_NAME_MAX);
    const size_t longest = limit > 0 ? static_cast<size_t>(limit) : NAME_MAX;
    if (path.size() >= PATH_MAX)
        return "the picture's name has " + std::to_string(path.size()) + " bytes, more than the " +
               std::to_string(PATH_MAX - 1) + " a path may have";
    for (size_t begin = 0; begin <= path.size();) {
        const size_t end = std::min(path.find('/', begin), path.size());
        if (end - begin > longest)
            return "the picture's name '" + path + "' has a part of " + std::to_string(end - begin) +
                   " bytes, more than the " + std::to_string(longest) + " the file system allows";
        begin = end + 1;
    }
    return "";
}

void Tell(const std::string& message) {
    errno = 0;
    if (std::fflush(stdout) != 0 && flushError == 0) flushError = errno;
    std::fprintf(stderr, "vexlo: %s\n", message.c_str());
}

// The last buffered output is written here; after a reported failure
// nothing more is said about it.
int CloseOutput(int status) {
    errno = 0;
    const bool closed = std::fclose(stdout) == 0;
    if (status == ExitIoError) return status;
    if (flushError != 0) return IoError("write", "standard output", flushError);
    if (!closed) return IoError("write", "standard output", errno);
    return status;
}

}  // namespace vexlo::tool
