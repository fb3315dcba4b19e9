#include "Options.h"

#include <getopt.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>

#include "Check.h"
#include "Output.h"
#include "VexloSymbolTools.h"
#include "generated/ToolMessages.inc"

namespace vexlo::tool {
namespace {

// A flag that sets a picture option.
struct PictureFlag {
    const char* flag;    // without its dashes
    bool takesValue;     // otherwise it sets `value`
    const char* option;  // as VexloNamesTool names it
    const char* value;
    int32_t lowest, highest;  // of a whole number
};

// pictureFlags and pictureHelp, from the project's table of picture options.
#include "PictureFlags.inc"

const PictureFlag& DpiFlag() {
    for (const PictureFlag& flag : pictureFlags)
        if (std::strcmp(flag.option, "dpi") == 0) return flag;
    return pictureFlags[0];
}

std::string HelpText() {
    return std::string(
               "Usage: vexlo [OPTIONS] [DATA]\n"
               "Encodes DATA for a Code 128 barcode font and prints the font text and the\n"
               "human-readable text, separated by a tab. Without DATA, encodes each line of\n"
               "standard input, or each row of CSV input, and prints one line per item.\n\n"
               "Options:\n"
               "  -s, --symbology NAME   one of (in any case), or its code:\n"
#include "generated/SymbologyHelp.inc"
               "  -t, --tilde            decode ~dNNN escapes into the byte NNN (e.g. ~d009 for a tab)\n"
               "      --compact          the shortest symbol: the fewest symbol characters that carry\n"
               "                         the data (GS1 data without the FNC1 no reader needs); the\n"
               "                         usual symbol is kept as stored font texts have it\n"
               "  -f, --format FORM      text: font text as UTF-8 and the human-readable text\n"
               "                         (default); raw: font text as single bytes (Latin-1); hex:\n"
               "                         font text as hex bytes; tsv: data, font text (UTF-8) and\n"
               "                         human-readable text; csv: RFC 4180 with the header line\n"
               "                         data,font_text,human_readable,error (and gs1_problems when\n"
               "                         the data is checked), the default with --csv\n"
               "      --bom              begin the output with a UTF-8 byte-order mark (text, tsv, csv)\n"
               "      --csv              read CSV (RFC 4180, a header line first) from standard\n"
               "                         input, UTF-8 or UTF-16 with a byte-order mark; csv and\n"
               "                         tsv output keep its columns and add font_text and\n"
               "                         human_readable\n"
               "      --column NAME|N    the data column of --csv input, by name or by number from\n"
               "                         1 (default 1)\n"
               "      --delimiter C      the field delimiter of CSV input and output: , ; | or tab\n"
               "                         (default: the one the --csv header holds most, else ,)\n"
               "      --svg FILE         also draw the symbol as SVG; in a batch FILE is a name template;\n"
               "                         - writes the picture alone to standard output\n"
               "      --png FILE         also draw the symbol as PNG, as --svg does\n") +
           pictureHelp +
           "      --check            check GS1 data (gs1-bracketed unless -s names another GS1\n"
           "                         symbology) and print each problem; exit 1 if there are any\n"
           "      --no-check         encode GS1 data without checking it\n"
           "      --strict           refuse GS1 data the check finds errors in\n"
           "      --sizes DPI        list the font sizes that print true at DPI dots per inch\n"
           "  -h, --help             show this help\n"
           "      --version          show the version\n\n"
           "Texts:\n"
           "  The font text is printed exactly, in every format: it holds only the font's\n"
           "  characters. In text, raw, hex and tsv, tab, line feed and carriage return in\n"
           "  the other texts are shown as \\x09, \\x0A and \\x0D, so that each item stays one\n"
           "  line of fields; every other byte, '\\' included, is printed as it is. csv holds\n"
           "  every text exactly.\n\n"
           "Batches:\n"
           "  Each input line or CSV row gives one output line, in order. A refused item\n"
           "  gives empty texts (in csv its reason in the error column); the reason goes to\n"
           "  standard error, and the exit status is 1. CSV rows are counted from 1 after\n"
           "  the header.\n\n"
           "Picture names:\n"
           "  In a batch --png and --svg take a template: {n} is the item's number, {n:04}\n"
           "  that number with 4 digits, {data} the data and, with --csv, {NAME} the column\n"
           "  NAME. In the fields, / \\ : * ? \" < > | and control characters become _; a\n"
           "  name that would lead out of the template's folder or that no file can have is\n"
           "  refused, and two items that would write one file stop the batch before\n"
           "  anything is written. A picture is written whole under a temporary name and\n"
           "  then renamed, so a failed write leaves no part of it.\n\n"
           "CSV files:\n"
           "  --csv reads the delimiter from the header line; csv output uses the same\n"
           "  one, so the file opens in the spreadsheet that wrote it. Input may be UTF-8\n"
           "  or UTF-16 with a byte-order mark (\"Unicode text\"); output is UTF-8.\n\n"
           "GS1 data:\n"
           "  " +
           Gs1SymbologyNames(" and ") +
           " data is checked as it is\n"
           "  encoded: the problems go to standard error, the output and the exit status\n"
           "  stay as they are (with --strict an error refuses the item).\n\n"
           "Exit status:\n"
           "  0 success, 1 data refused, 2 bad usage, 3 a read or write failed.\n\n"
           "Examples:\n"
           "  $ vexlo 'Hello World'\n"
           "  $ vexlo --symbology gtin14 --png gtin.png 1234567890123\n"
           "  $ vexlo -s gs1-bracketed -f hex '(01)12345678901231(10)ABC123'\n"
           "  $ vexlo --tilde 'ABC~d009DEF'\n"
           "  $ vexlo --compact -f hex 0123456789\n"
           "  $ vexlo --check '(01)09506000134353(17)251301'\n"
           "  $ vexlo -f tsv < items.txt > labels.tsv\n"
           "  $ vexlo --csv --png 'labels/{n:04}.png' < items.csv > out.csv\n"
           "  $ vexlo --png - 'Hello World' > hello.png\n";
}

// A whole number from `least` to `most`.
bool ParseNumber(const char* text, int least, int most, int32_t& value) {
    char* end = nullptr;
    errno = 0;
    const long parsed = std::strtol(text, &end, 10);
    if (end == text || *end != '\0' || errno != 0 || parsed < least || parsed > most) return false;
    value = static_cast<int32_t>(parsed);
    return true;
}

// A delimiter as given: one of the characters, or a tab as "tab" or "\t"
// as well (a tab is hard to type in a shell); 0 for anything else.
char DelimiterOfName(const char* name) {
    if (strcasecmp(name, "tab") == 0 || std::strcmp(name, "\\t") == 0) return '\t';
    return std::strlen(name) == 1 && std::strchr(",;|\t", *name) != nullptr ? *name : 0;
}

// The option getopt_long stopped at, as the user wrote it. A short option
// is named alone, also inside a group such as "-xt", where argv[optind - 1]
// is not the element being read.
std::string OptionInError(char** argv, int result, const option* longOptions) {
    bool longOption = optopt == 0;  // an unknown or ambiguous long option
    for (const option* o = longOptions; o->name != nullptr; ++o)
        if (result == '?' && o->val == optopt) longOption = true;  // a value given to a flag
    if (result == ':') longOption = std::strncmp(argv[optind - 1], "--", 2) == 0;
    if (!longOption) return std::string("-") + static_cast<char>(optopt);
    const std::string element = argv[optind - 1];
    return element.substr(0, element.find('='));
}

// What the options mean together; -1 when they go together.
int CheckCombination(const Options& options) {
    const bool pictures = !options.svgName.empty() || !options.pngName.empty();
    if (options.sizesDpi > 0 && !options.operands.empty())
        return UsageError("--sizes takes one resolution and no DATA");
    if ((options.checkOnly || options.encode.gs1Check == Gs1Check::Strict) &&
        !IsGs1Symbology(options.encode.symbology))
        return UsageError(messages::Gs1CheckSymbology(options.symbologyName));
    if (options.checkOnly && pictures)
        return UsageError("--check prints the problems only: --svg and --png do not go with it");
    if (options.operands.size() > 1)
        return UsageError("give one DATA argument, or none to read lines from standard input");
    if (options.csvInput && !options.operands.empty())
        return UsageError("--csv reads standard input: give no DATA argument");
    if (!options.column.empty() && !options.csvInput)
        return UsageError("--column names a column of --csv input");
    if (options.delimiter != 0 && !options.csvInput && options.format != Format::Csv)
        return UsageError("--delimiter goes with --csv input or csv output");
    if (options.bom && (options.format == Format::Raw || options.format == Format::Hex || options.checkOnly))
        return UsageError("--bom goes with the UTF-8 formats text, tsv and csv");
    return -1;
}

}  // namespace

int UsageError(const std::string& message) {
    std::fprintf(stderr, "vexlo: %s\nTry 'vexlo --help' for more information.\n", message.c_str());
    return ExitUsage;
}

int ParseCommandLine(int argc, char** argv, Options& options) {
    enum {
        SvgOption = 256,
        PngOption,
        VersionOption,
        CheckOption,
        NoCheckOption,
        StrictOption,
        SizesOption,
        CsvOption,
        ColumnOption,
        DelimiterOption,
        BomOption,
        CompactOption,
        PictureFlagOption,  // and one after it for each of pictureFlags
    };
    std::vector<option> longOptions = {
        {"symbology", required_argument, nullptr, 's'},
        {"tilde", no_argument, nullptr, 't'},
        {"compact", no_argument, nullptr, CompactOption},
        {"format", required_argument, nullptr, 'f'},
        {"bom", no_argument, nullptr, BomOption},
        {"csv", no_argument, nullptr, CsvOption},
        {"column", required_argument, nullptr, ColumnOption},
        {"delimiter", required_argument, nullptr, DelimiterOption},
        {"svg", required_argument, nullptr, SvgOption},
        {"png", required_argument, nullptr, PngOption},
        {"help", no_argument, nullptr, 'h'},
        {"version", no_argument, nullptr, VersionOption},
        {"check", no_argument, nullptr, CheckOption},
        {"no-check", no_argument, nullptr, NoCheckOption},
        {"strict", no_argument, nullptr, StrictOption},
        {"sizes", required_argument, nullptr, SizesOption},
    };
    for (const PictureFlag& flag : pictureFlags)
        longOptions.push_back({flag.flag, flag.takesValue ? required_argument : no_argument, nullptr,
                               PictureFlagOption + static_cast<int>(&flag - pictureFlags)});
    longOptions.push_back({nullptr, 0, nullptr, 0});
    options.picture.reset(VexloNewPictureOptions(VexloNamesTool));
    if (!options.picture) {
        Tell(messages::OutOfMemory());
        return ExitIoError;
    }
    bool symbologyGiven = false, formatGiven = false, noCheck = false, strict = false;
    opterr = 0;
    for (int c; (c = getopt_long(argc, argv, ":s:tf:h", longOptions.data(), nullptr)) != -1;) {
        if (c >= PictureFlagOption && c < PictureFlagOption + static_cast<int>(std::size(pictureFlags))) {
            const PictureFlag& flag = pictureFlags[c - PictureFlagOption];
            char message[VexloRefusalMessageSize] = "";
            if (VexloSetPictureOption(options.picture.get(), flag.option,
                                      flag.takesValue ? optarg : flag.value, message,
                                      sizeof message) != VexloOptionSet)
                return UsageError(message);
            continue;
        }
        switch (c) {
            case 's': {
                char message[VexloRefusalMessageSize] = "out of memory";
                const int32_t code = VexloSymbologyCode(optarg, message, sizeof message);
                if (code < 0) return UsageError(message);
                options.encode.symbology = static_cast<int16_t>(code);
                options.symbologyName = optarg;
                symbologyGiven = true;
                break;
            }
            case 't':
                options.encode.tildeOption = 1;
                break;
            case CompactOption:
                options.encode.compact = true;
                break;
            case 'f':
                if (!FormatOfName(optarg, options.format))
                    return UsageError(std::string("unknown format '") + optarg + "'");
                formatGiven = true;
                break;
            case BomOption:
                options.bom = true;
                break;
            case CsvOption:
                options.csvInput = true;
                break;
            case ColumnOption:
                if (*optarg == '\0') return UsageError("--column needs a column name or number");
                options.column = optarg;
                break;
            case DelimiterOption:
                options.delimiter = DelimiterOfName(optarg);
                if (options.delimiter == 0)
                    return UsageError(std::string("--delimiter takes , ; | or tab, not '") + optarg + "'");
                break;
            case SvgOption:
            case PngOption:
                if (*optarg == '\0')
                    return UsageError(std::string(c == SvgOption ? "--svg" : "--png") + " needs a file name");
                (c == SvgOption ? options.svgName : options.pngName) = optarg;
                break;
            case CheckOption:
                options.checkOnly = true;
                break;
            case NoCheckOption:
                noCheck = true;
                break;
            case StrictOption:
                strict = true;
                break;
            case 'h':
                return WriteOutput(HelpText()) ? 0 : ExitIoError;
            case SizesOption:
                if (!ParseNumber(optarg, DpiFlag().lowest, DpiFlag().highest, options.sizesDpi))
                    return UsageError("--sizes takes a resolution in dots per inch from " +
                                      std::to_string(DpiFlag().lowest) + " to " +
                                      std::to_string(DpiFlag().highest));
                break;
            case VersionOption:
                std::printf("vexlo %s\n", VEXLO_VERSION);
                return 0;
            case ':':
                return UsageError("option '" + OptionInError(argv, c, longOptions.data()) +
                                  "' needs a value");
            default: {
                const std::string name = OptionInError(argv, c, longOptions.data());
                if (optopt != 0 && name.size() > 2) return UsageError("option '" + name + "' takes no value");
                return UsageError("unknown option '" + name + "'");
            }
        }
    }
    options.operands.assign(argv + optind, argv + argc);
    if (options.checkOnly && !symbologyGiven) options.encode.symbology = Gs1128Bracketed;
    if (options.csvInput && !formatGiven) options.format = Format::Csv;
    if (noCheck && (strict || options.checkOnly))
        return UsageError(messages::StrictWithoutCheck(strict ? "--strict" : "--check", "--no-check"));
    options.encode.gs1Check = strict ? Gs1Check::Strict : noCheck ? Gs1Check::Off : Gs1Check::Tell;
    char message[VexloRefusalMessageSize] = "";
    if (VexloCheckPictureOptions(options.picture.get(), message, sizeof message) != VexloDrawn)
        return UsageError(message);
    return CheckCombination(options);
}

}  // namespace vexlo::tool
