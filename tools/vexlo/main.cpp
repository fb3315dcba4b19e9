// vexlo: encodes data for a Code 128 barcode font from the command line, one
// item or a batch of lines or CSV rows, and draws the symbols as SVG or PNG.
#include <unistd.h>

#include <cstdio>

#include "Batch.h"
#include "Options.h"
#include "Output.h"
#include "Sizes.h"

namespace {

int Run(int argc, char** argv) {
    using namespace vexlo::tool;
    Options options;
    const int parsed = ParseCommandLine(argc, argv, options);
    if (parsed >= 0) return parsed;
    if (options.sizesDpi > 0) {
        PrintSizes(stdout, options.sizesDpi);
        return 0;
    }
    if (!options.operands.empty()) return RunItem(options, options.operands[0]);
    if (isatty(STDIN_FILENO))
        std::fprintf(stderr,
                     "vexlo: reading items from the terminal, one per %s; end with Ctrl-D "
                     "(see 'vexlo --help')\n",
                     options.csvInput ? "row after the header" : "line");
    return RunBatch(options);
}

}  // namespace

int main(int argc, char** argv) { return vexlo::tool::CloseOutput(Run(argc, argv)); }
