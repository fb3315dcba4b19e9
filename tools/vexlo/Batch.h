// Running the tool over one item (DATA) or a batch (lines or CSV rows of
// standard input): encoding or checking each, its pictures, its output
// line, what goes to standard error, and the exit status.
#pragma once

#include <string>

#include "Options.h"

namespace vexlo::tool {

// Encodes or checks DATA; returns the exit status.
int RunItem(const Options& options, const std::string& data);

// Encodes or checks each item of standard input; returns the exit status.
int RunBatch(const Options& options);

}  // namespace vexlo::tool
