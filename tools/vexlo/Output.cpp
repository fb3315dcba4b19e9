#include "Output.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <csignal>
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

// The temporary file being written, which an interrupted run removes: its
// name, and whether it is there. Only the signal handler reads them; they
// change with the signals it handles blocked.
char temporaryName[PATH_MAX];
volatile sig_atomic_t temporaryThere = 0;
constexpr int InterruptingSignals[] = {SIGINT, SIGTERM, SIGHUP};

// Removes the temporary file, then ends the run as the signal would have
// (with the signal's default action once the handler returns). unlink and
// signal are async-signal-safe.
extern "C" void RemoveTemporaryFile(int signal) {
    if (temporaryThere) unlink(temporaryName);
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

// Blocks the interrupting signals while alive, so that a temporary file and
// the record of it come and go together.
class InterruptionsHeld {
  public:
    InterruptionsHeld() {
        sigset_t held;
        sigemptyset(&held);
        for (const int signal : InterruptingSignals) sigaddset(&held, signal);
        sigprocmask(SIG_BLOCK, &held, &before_);
    }
    ~InterruptionsHeld() { sigprocmask(SIG_SETMASK, &before_, nullptr); }
    InterruptionsHeld(const InterruptionsHeld&) = delete;
    InterruptionsHeld& operator=(const InterruptionsHeld&) = delete;

  private:
    sigset_t before_;
};

// Handles the interrupting signals that are not ignored (as a shell
// ignores SIGINT in a background job), the first time a temporary file is
// made.
void RemoveTemporaryFileOnInterruption() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    for (const int signal : InterruptingSignals) {
        struct sigaction action {};
        sigaction(signal, nullptr, &action);
        if (action.sa_handler == SIG_IGN) continue;
        action.sa_handler = RemoveTemporaryFile;
        sigemptyset(&action.sa_mask);
        action.sa_flags = 0;
        sigaction(signal, &action, nullptr);
    }
}

// Makes the temporary file for `path` beside it, remembered for the signal
// handler; its descriptor, or -1 with errno set.
int MakeTemporaryFile(const std::string& path) {
    const size_t slash = path.rfind('/');
    const std::string name = (slash == std::string::npos ? "" : path.substr(0, slash + 1)) + ".vexlo-XXXXXX";
    if (name.size() >= sizeof temporaryName) {
        errno = ENAMETOOLONG;
        return -1;
    }
    RemoveTemporaryFileOnInterruption();
    const InterruptionsHeld held;
    std::memcpy(temporaryName, name.c_str(), name.size() + 1);
    const int descriptor = mkostemp(temporaryName, O_CLOEXEC);
    temporaryThere = descriptor >= 0;
    return descriptor;
}

// Renames the temporary file to `path`, or removes it when `keep` is false
// or the rename fails; false, with errno set, when the rename fails.
bool EndTemporaryFile(const std::string& path, bool keep) {
    const InterruptionsHeld held;
    const bool renamed = keep && rename(temporaryName, path.c_str()) == 0;
    const int error = errno;
    if (!renamed) unlink(temporaryName);
    temporaryThere = 0;
    errno = error;
    return renamed;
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
bool WriteFile(const std::string& path, const std::string& contents, std::string* rejected) {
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
    const int descriptor = MakeTemporaryFile(path);
    if (descriptor < 0) return failed(errno);
    const bool kept = exists && S_ISREG(existing.st_mode);
    bool written = fchmod(descriptor, ModeFor(kept ? &existing : nullptr)) == 0;
    if (!written) {
        error = errno;
        close(descriptor);
    } else {
        written = WriteAndClose(descriptor, contents, error);
    }
    if (!written) {
        EndTemporaryFile(path, false);
        return failed(error);
    }
    if (EndTemporaryFile(path, true)) return true;
    // Only the name was wrong: the file system takes no file of that name
    // (characters it does not allow, a name longer than it says it takes),
    // or a folder has it.
    error = errno;
    if (rejected != nullptr &&
        (error == EINVAL || error == EILSEQ || error == ENAMETOOLONG || error == EISDIR)) {
        *rejected = "cannot write the picture '" + path + "': " + std::strerror(error);
        return false;
    }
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
