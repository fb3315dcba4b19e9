#include "Output.h"

#include <cerrno>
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

bool WriteFile(const std::string& path, const std::string& contents) {
    errno = 0;
    std::FILE* file = std::fopen(path.c_str(), "wb");
    bool written = file != nullptr;
    int error = errno;
    if (written) {
        written = std::fwrite(contents.data(), 1, contents.size(), file) == contents.size();
        error = errno;
        if (std::fclose(file) != 0 && written) {
            written = false;
            error = errno;
        }
    }
    if (!written) IoError("write", "'" + path + "'", error);
    return written;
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
