// vexlo: encodes data for a Code 128 barcode font from the command line, one
// item or a batch of lines, and draws the symbol as SVG or PNG.
#include <getopt.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "Check.h"
#include "Refusal.h"
#include "Render.h"
#include "Sizes.h"
#include "VexloFontEncoder.h"

namespace {

constexpr int ExitRefused = 1;
constexpr int ExitUsage = 2;
constexpr int ExitIoError = 3;

struct SymbologyName {
    const char* name;
    int16_t code;
    const char* description;
};

const SymbologyName symbologies[] = {
    {"auto", Code128Auto, "Code 128, code sets chosen automatically (default)"},
    {"a", Code128A, "Code 128 held in code set A"},
    {"b", Code128B, "Code 128 held in code set B"},
    {"c", Code128C, "Code 128 held in code set C"},
    {"gs1", Gs1128, "GS1-128 with an FNC1 lead-in, data as given"},
    {"gs1-bracketed", Gs1128Bracketed, "GS1-128, \"(AI)\" before each element string"},
    {"gtin14", Gtin14, "GTIN-14 from 13 digits, check digit added"},
    {"sscc18", Sscc18, "SSCC-18 from 17 digits, check digit added"},
};

enum class Format { Text, Raw, Hex, Tsv };

struct Options {
    int16_t symbology = Code128Auto;
    int16_t tildeOption = 0;
    Format format = Format::Text;
    bool check = false;   // print the GS1 check's problems instead of encoding
    bool strict = false;  // refuse data the GS1 check finds errors in
    std::string svgFile;
    std::string pngFile;
    VexloPictureOptions picture = vexlo::render::DefaultPictureOptions();
    vexlo::render::PictureStyle style{};  // the picture options worked out in dots
};

void PrintHelp() {
    std::printf(
        "Usage: vexlo [OPTIONS] [DATA]\n"
        "Encodes DATA for a Code 128 barcode font and prints the font text and the\n"
        "human-readable text, separated by a tab. Without DATA, encodes each line of\n"
        "standard input and prints one line per item.\n\n"
        "Options:\n"
        "  -s, --symbology NAME   one of:\n");
    for (const SymbologyName& s : symbologies) std::printf("        %-15s %s\n", s.name, s.description);
    std::printf(
        "  -t, --tilde            decode ~dNNN escapes into the byte NNN (e.g. ~d009 for a tab)\n"
        "  -f, --format FORM      text: font text as UTF-8 (default); raw: font text as single\n"
        "                         bytes (Latin-1); hex: font text as hex bytes; tsv: data,\n"
        "                         font text (UTF-8) and human-readable text\n"
        "      --svg FILE         also draw the symbol as SVG (DATA only)\n"
        "      --png FILE         also draw the symbol as PNG (DATA only)\n"
        "      --module-width N   pixels per module in pictures (default 2)\n"
        "      --height N         bar height in pixels (default 60)\n"
        "      --no-text          leave the human-readable text out of pictures\n"
        "      --check            check GS1 data (gs1-bracketed unless -s names another GS1\n"
        "                         symbology) and print each problem; exit 1 if there are any\n"
        "      --strict           refuse GS1 data the check finds errors in\n"
        "      --sizes DPI        list the font sizes that print true at DPI dots per inch\n"
        "  -h, --help             show this help\n"
        "      --version          show the version\n\n"
        "Control bytes and '\\' in printed texts are shown as \\xNN and \\\\.\n"
        "Exit status: 0 success, 1 data refused, 2 bad usage, 3 a read or write failed.\n\n"
        "Examples:\n"
        "  vexlo 'Hello World'\n"
        "  vexlo --symbology gtin14 --png gtin.png 1234567890123\n"
        "  vexlo -s gs1-bracketed -f hex '(01)12345678901231(10)ABC123'\n"
        "  vexlo --tilde 'ABC~d009DEF'\n"
        "  vexlo --check '(01)09506000134353(17)251301'\n"
        "  vexlo -f tsv < items.txt > labels.tsv\n");
}

int UsageError(const std::string& message) {
    std::fprintf(stderr, "vexlo: %s\nTry 'vexlo --help' for more information.\n", message.c_str());
    return ExitUsage;
}

bool ParsePositive(const char* text, int limit, int& value) {
    char* end = nullptr;
    const long parsed = std::strtol(text, &end, 10);
    if (end == text || *end != '\0' || parsed < 1 || parsed > limit) return false;
    value = static_cast<int>(parsed);
    return true;
}

// The human-readable text or data as one printable field.
std::string Escaped(const std::string& text) {
    std::string out;
    for (unsigned char c : text) {
        if (c == '\\') {
            out += "\\\\";
        } else if (c < 32 || c == 127) {
            char escape[5];
            std::snprintf(escape, sizeof escape, "\\x%02X", c);
            out += escape;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

// Font characters are Latin-1 bytes; office software and the font see
// 0xC0-0xCC as the characters U+00C0-U+00CC.
std::string Utf8FromLatin1(const std::string& text) {
    std::string out;
    for (unsigned char c : text) {
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

std::string Hex(const std::string& bytes) {
    std::string out;
    for (unsigned char c : bytes) {
        char byte[4];
        std::snprintf(byte, sizeof byte, out.empty() ? "%02X" : " %02X", c);
        out += byte;
    }
    return out;
}

// The font text holds no control bytes, but it may hold '\\' (symbol value
// 60), escaped like the other fields of the line.
std::string FormatLine(const Options& options, const std::string& data, const std::string& fontText,
                       const std::string& humanReadable) {
    switch (options.format) {
        case Format::Raw:
            return Escaped(fontText) + "\t" + Escaped(humanReadable);
        case Format::Hex:
            return Hex(fontText) + "\t" + Escaped(humanReadable);
        case Format::Tsv:
            return Escaped(data) + "\t" + Utf8FromLatin1(Escaped(fontText)) + "\t" + Escaped(humanReadable);
        case Format::Text:
            break;
    }
    return Utf8FromLatin1(Escaped(fontText)) + "\t" + Escaped(humanReadable);
}

// Input and output errors name the stream or file and end the run.
int IoError(const char* what, const std::string& where, int error) {
    std::fprintf(stderr, "vexlo: cannot %s %s: %s\n", what, where.c_str(), std::strerror(error));
    return ExitIoError;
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

// Standard output is buffered: a failure may surface at a later write or at
// the final flush, and every one of them ends the run.
bool WriteOutput(const std::string& text) {
    errno = 0;
    if (std::fwrite(text.data(), 1, text.size(), stdout) == text.size()) return true;
    IoError("write", "standard output", errno);
    return false;
}

// The last buffered output is written here; after a reported failure
// nothing more is said about it.
int CloseOutput(int status) {
    errno = 0;
    if (std::fclose(stdout) != 0 && status != ExitIoError) return IoError("write", "standard output", errno);
    return status;
}

// Encodes one item and prints its line; returns an exit status.
int EncodeItem(const Options& options, const std::string& data, const std::string& context) {
    if (data.find('\0') != std::string::npos) {
        std::fprintf(stderr, "vexlo: %sa zero byte in the data (write it as ~d000 with --tilde)\n",
                     context.c_str());
        return ExitRefused;
    }
    if (data.empty()) {
        std::fprintf(stderr, "vexlo: %s%s\n", context.c_str(),
                     vexlo::tool::ExplainRefusal(options.symbology, options.tildeOption, data).c_str());
        return ExitRefused;
    }
    if (options.strict) {
        const vexlo::tool::CheckOutcome checked =
            vexlo::tool::CheckGs1Data(options.symbology, options.tildeOption, data, "vexlo: " + context);
        std::fputs(checked.lines.c_str(), stderr);
        if (checked.errors > 0) return ExitRefused;
    }
    char fontText[vexlo::tool::TextBufferSize];
    char humanReadable[vexlo::tool::TextBufferSize];
    if (VexloEncode(options.symbology, data.c_str(), options.tildeOption, fontText, sizeof fontText,
                    humanReadable, sizeof humanReadable) != 1) {
        std::fprintf(stderr, "vexlo: %s%s\n", context.c_str(),
                     vexlo::tool::ExplainRefusal(options.symbology, options.tildeOption, data).c_str());
        return ExitRefused;
    }
    const std::vector<int> bars = vexlo::render::BarWidthsOfFontText(fontText);
    if (!options.pngFile.empty()) {
        const int64_t pixels = vexlo::render::PngPixels(bars, humanReadable, options.style);
        if (pixels > vexlo::render::PngPixelBudget) {
            std::fprintf(stderr,
                         "vexlo: %sthe PNG would have %lld pixels, more than the %lld allowed "
                         "(use a smaller --module-width or --height)\n",
                         context.c_str(), static_cast<long long>(pixels),
                         static_cast<long long>(vexlo::render::PngPixelBudget));
            return ExitRefused;
        }
    }
    if (!options.svgFile.empty() &&
        !WriteFile(options.svgFile, vexlo::render::RenderSvg(bars, humanReadable, options.style)))
        return ExitIoError;
    if (!options.pngFile.empty() &&
        !WriteFile(options.pngFile, vexlo::render::RenderPng(bars, humanReadable, options.style)))
        return ExitIoError;
    return WriteOutput(FormatLine(options, data, fontText, humanReadable) + "\n") ? 0 : ExitIoError;
}

// --check: the problems on standard output; status 1 when there are any.
int CheckItem(const Options& options, const std::string& data, const std::string& context) {
    const vexlo::tool::CheckOutcome checked =
        vexlo::tool::CheckGs1Data(options.symbology, options.tildeOption, data, context);
    if (!WriteOutput(checked.lines)) return ExitIoError;
    return checked.problems > 0 ? ExitRefused : 0;
}

int EncodeLines(const Options& options) {
    std::unique_ptr<char, decltype(&std::free)> buffer(nullptr, &std::free);
    size_t capacity = 0;
    long items = 0, refused = 0;
    for (;;) {
        char* raw = buffer.release();
        errno = 0;
        const ssize_t length = getline(&raw, &capacity, stdin);
        buffer.reset(raw);
        if (length < 0) break;
        std::string line(raw, static_cast<size_t>(length));
        if (!line.empty() && line.back() == '\n') line.pop_back();
        if (!line.empty() && line.back() == '\r') line.pop_back();
        ++items;
        const int status =
            (options.check ? CheckItem : EncodeItem)(options, line, "line " + std::to_string(items) + ": ");
        if (status == ExitIoError) return status;
        if (status != 0) ++refused;
    }
    if (std::ferror(stdin)) return IoError("read", "standard input", errno);
    if (refused == 0) return 0;
    std::fprintf(stderr, "vexlo: %ld of %ld items %s\n", refused, items,
                 options.check ? "have problems" : "refused");
    return ExitRefused;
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

int Run(int argc, char** argv) {
    enum {
        SvgOption = 256,
        PngOption,
        ModuleWidthOption,
        HeightOption,
        NoTextOption,
        VersionOption,
        CheckOption,
        StrictOption,
        SizesOption
    };
    const option longOptions[] = {
        {"symbology", required_argument, nullptr, 's'},
        {"tilde", no_argument, nullptr, 't'},
        {"format", required_argument, nullptr, 'f'},
        {"svg", required_argument, nullptr, SvgOption},
        {"png", required_argument, nullptr, PngOption},
        {"module-width", required_argument, nullptr, ModuleWidthOption},
        {"height", required_argument, nullptr, HeightOption},
        {"no-text", no_argument, nullptr, NoTextOption},
        {"help", no_argument, nullptr, 'h'},
        {"version", no_argument, nullptr, VersionOption},
        {"check", no_argument, nullptr, CheckOption},
        {"strict", no_argument, nullptr, StrictOption},
        {"sizes", required_argument, nullptr, SizesOption},
        {nullptr, 0, nullptr, 0},
    };
    Options options;
    bool symbologyGiven = false;
    opterr = 0;
    for (int c; (c = getopt_long(argc, argv, ":s:tf:h", longOptions, nullptr)) != -1;) {
        switch (c) {
            case 's': {
                const SymbologyName* found = nullptr;
                for (const SymbologyName& s : symbologies)
                    if (std::strcmp(optarg, s.name) == 0) found = &s;
                if (found == nullptr) return UsageError(std::string("unknown symbology '") + optarg + "'");
                options.symbology = found->code;
                symbologyGiven = true;
                break;
            }
            case 't':
                options.tildeOption = 1;
                break;
            case 'f':
                if (std::strcmp(optarg, "text") == 0)
                    options.format = Format::Text;
                else if (std::strcmp(optarg, "raw") == 0)
                    options.format = Format::Raw;
                else if (std::strcmp(optarg, "hex") == 0)
                    options.format = Format::Hex;
                else if (std::strcmp(optarg, "tsv") == 0)
                    options.format = Format::Tsv;
                else
                    return UsageError(std::string("unknown format '") + optarg + "'");
                break;
            case SvgOption:
            case PngOption:
                if (*optarg == '\0')
                    return UsageError(std::string(c == SvgOption ? "--svg" : "--png") + " needs a file name");
                (c == SvgOption ? options.svgFile : options.pngFile) = optarg;
                break;
            case ModuleWidthOption:
                if (!ParsePositive(optarg, 50, options.picture.moduleWidth))
                    return UsageError("--module-width takes a number of pixels from 1 to 50");
                break;
            case HeightOption:
                if (!ParsePositive(optarg, 5000, options.picture.barHeight))
                    return UsageError("--height takes a number of pixels from 1 to 5000");
                break;
            case NoTextOption:
                options.picture.showText = 0;
                break;
            case CheckOption:
                options.check = true;
                break;
            case StrictOption:
                options.strict = true;
                break;
            case 'h':
                PrintHelp();
                return 0;
            case SizesOption: {
                int dpi = 0;
                if (!ParsePositive(optarg, 10000, dpi))
                    return UsageError("--sizes takes a resolution in dots per inch from 1 to 10000");
                vexlo::tool::PrintSizes(stdout, dpi);
                return 0;
            }
            case VersionOption:
                std::printf("vexlo %s\n", VEXLO_VERSION);
                return 0;
            case ':':
                return UsageError("option '" + OptionInError(argv, c, longOptions) + "' needs a value");
            default: {
                const std::string name = OptionInError(argv, c, longOptions);
                if (optopt != 0 && name.size() > 2) return UsageError("option '" + name + "' takes no value");
                return UsageError("unknown option '" + name + "'");
            }
        }
    }
    if (options.check && !symbologyGiven) options.symbology = Gs1128Bracketed;
    if ((options.check || options.strict) && !vexlo::tool::IsGs1Symbology(options.symbology))
        return UsageError("--check and --strict take GS1 data: use -s gs1, gs1-bracketed, gtin14 or sscc18");
    if (options.check && (!options.svgFile.empty() || !options.pngFile.empty()))
        return UsageError("--check prints the problems only: --svg and --png do not go with it");
    std::string notes;
    const auto style = vexlo::render::ResolveStyle(options.picture, notes);
    if (!style) return UsageError(notes.substr(0, notes.find('\n')));
    options.style = *style;
    const int operands = argc - optind;
    if (operands > 1) return UsageError("give one DATA argument, or none to read lines from standard input");
    if (operands == 1) return (options.check ? CheckItem : EncodeItem)(options, argv[optind], "");
    if (!options.svgFile.empty() || !options.pngFile.empty())
        return UsageError("--svg and --png need a DATA argument");
    if (isatty(STDIN_FILENO))
        std::fprintf(stderr,
                     "vexlo: reading items from the terminal, one per line; end with Ctrl-D "
                     "(see 'vexlo --help')\n");
    return EncodeLines(options);
}
}  // namespace

int main(int argc, char** argv) { return CloseOutput(Run(argc, argv)); }
