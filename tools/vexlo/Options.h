// The command line: the options, what they mean together, and --help.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Formats.h"
#include "Item.h"
#include "VexloFontEncoder.h"
#include "VexloSymbolTools.h"

namespace vexlo::tool {

struct FreePictureOptions {
    void operator()(VexloPictureOptions* options) const { VexloFreePictureOptions(options); }
};
using PictureOptions = std::unique_ptr<VexloPictureOptions, FreePictureOptions>;

struct Options {
    EncodeSettings encode{Code128Auto, 0, Gs1Check::Tell};
    Format format = Format::Text;
    std::string symbologyName = "auto";  // the symbology as --symbology gives it
    bool checkOnly = false;              // --check: print the GS1 check's problems instead of encoding
    bool bom = false;
    bool csvInput = false;
    char delimiter = 0;            // of CSV input and output: given, or 0 to be told by the input's header
    std::string column;            // the data column of CSV input, a name or a number; empty: the first
    std::string pngName, svgName;  // one file, or a name template in a batch
    PictureOptions picture;        // as the options set them, named as the tool names them
    int32_t sizesDpi = 0;          // --sizes: list the font sizes for this resolution
    std::vector<std::string> operands;
};

// Reads the command line into `options`. Returns -1 when the tool is to
// go on, otherwise the exit status: 0 after --help or --version, ExitUsage
// after telling what is wrong.
int ParseCommandLine(int argc, char** argv, Options& options);

// Tells a usage error; returns ExitUsage.
int UsageError(const std::string& message);

}  // namespace vexlo::tool
