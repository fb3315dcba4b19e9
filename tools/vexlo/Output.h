// The tool's streams and files: every failed read or write names what
// failed and ends the run with ExitIoError.
#pragma once

#include <string>

namespace vexlo::tool {

constexpr int ExitRefused = 1;
constexpr int ExitUsage = 2;
constexpr int ExitIoError = 3;

// Says that `what` ("read", "write") failed on `where`; returns ExitIoError.
int IoError(const char* what, const std::string& where, int error);

// Writes to standard output; false (the failure told) when it fails.
bool WriteOutput(const std::string& text);

// Writes `contents` to the file `path` as a whole, or to standard output
// for "-"; false when it fails. A failed write leaves no part of it, and an
// interrupted run (SIGINT, SIGTERM, SIGHUP) no temporary file. The failure is
// told, but where `rejected` is given and the file system rejects the name
// itself: then `*rejected` says why, for the caller to tell.
bool WriteFile(const std::string& path, const std::string& contents, std::string* rejected = nullptr);

// Why no file can have the name `path` (a part of it longer than the file
// system allows, or the whole longer than a path may be), or "".
std::string UnwritableName(const std::string& path);

// Prints "vexlo: " and `message` on standard error. Standard output is
// flushed first, so that where both go to one file the lines keep their order.
void Tell(const std::string& message);

// Flushes and closes standard output; returns `status`, or ExitIoError when
// the last buffered output cannot be written.
int CloseOutput(int status);

}  // namespace vexlo::tool
