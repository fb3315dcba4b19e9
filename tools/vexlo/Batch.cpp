#include "Batch.h"

#include <unistd.h>

#include <map>
#include <vector>

#include "Check.h"
#include "Input.h"
#include "Output.h"
#include "Pictures.h"
#include "Templates.h"

namespace vexlo::tool {
namespace {

// One item of the input: its fields (a line is one field) and, when the
// row cannot be an item, why.
struct Item {
    long number = 0;
    std::vector<std::string> row;
    std::string unreadable;
};

// An item worked out, with the files its pictures go to.
struct Prepared {
    Encoded encoded;
    PictureFiles files;
};

// What is the same for every item of a run.
struct Run {
    explicit Run(const Options& given) : options(given) {}
    const Options& options;
    size_t dataColumn = 0;
    const std::vector<std::string>* header = nullptr;  // CSV input only
    bool templates = false;                            // picture names are templates
    NameTemplate png, svg;
    std::string context;   // "line" or "row": how the messages name an item
    char delimiter = ',';  // of CSV input and csv output
};

// A row holds at least as many fields as the header (see NextItem).
const std::string& DataOf(const Run& run, const Item& item) { return item.row[run.dataColumn]; }

std::string ContextOf(const Run& run, const Item& item) {
    return run.context.empty() ? "" : run.context + " " + std::to_string(item.number) + ": ";
}

bool WantsPictures(const Options& options) { return !options.pngName.empty() || !options.svgName.empty(); }

// "-" as a picture's name: the picture takes the place of the output line.
bool PictureToOutput(const Options& options) { return options.pngName == "-" || options.svgName == "-"; }

// The item's picture names: the names given, or the templates filled in.
bool NamePictures(const Run& run, const Item& item, PictureFiles& files, std::string& reason) {
    if (!run.templates) {
        files = {run.options.pngName, run.options.svgName};
        return true;
    }
    return (run.options.pngName.empty() || run.png.Expand(item.number, item.row, files.png, reason)) &&
           (run.options.svgName.empty() || run.svg.Expand(item.number, item.row, files.svg, reason));
}

Prepared Prepare(const Run& run, const Item& item) {
    Prepared prepared;
    if (!item.unreadable.empty()) {
        Refuse(prepared.encoded, item.unreadable);
        return prepared;
    }
    prepared.encoded = EncodeItem(run.options.encode, DataOf(run, item));
    if (prepared.encoded.refused || !WantsPictures(run.options)) return prepared;
    std::string reason;
    if (NamePictures(run, item, prepared.files, reason))
        reason = PictureRefusal(prepared.encoded, run.options.picture.get(), prepared.files);
    // A name made from the row that no file can have refuses the row, rather
    // than stopping the batch at its write.
    for (const std::string* name : {&prepared.files.png, &prepared.files.svg})
        if (reason.empty() && run.templates && !name->empty()) reason = UnwritableName(*name);
    if (!reason.empty()) {
        Refuse(prepared.encoded, reason);
        prepared.files = {};
    }
    return prepared;
}

// Tells the item's problems and refusal, writes its pictures and its line
// (a refused DATA argument has none); returns its exit status.
int Emit(const Run& run, const Item& item, const Prepared& prepared) {
    Encoded encoded = prepared.encoded;
    const std::string context = ContextOf(run, item);
    for (const std::string& problem : encoded.problems) Tell(context + problem);
    if (encoded.refused && !encoded.refusedForProblems) Tell(context + encoded.reason);
    // A name made from the row that the file system rejects only when the
    // picture is renamed to it refuses the row, as one found before does.
    std::string rejected;
    if (!encoded.refused && !WritePictures(encoded, run.options.picture.get(), prepared.files,
                                           run.templates ? &rejected : nullptr)) {
        if (rejected.empty()) return ExitIoError;
        Refuse(encoded, rejected);
        Tell(context + rejected);
    }
    if (encoded.refused && run.context.empty()) return ExitRefused;
    if (PictureToOutput(run.options)) return 0;
    const bool gs1Column = ChecksGs1(run.options.encode);
    if (!WriteOutput(RowLine(run.options.format, item.row, encoded, gs1Column, run.delimiter)))
        return ExitIoError;
    return encoded.refused ? ExitRefused : 0;
}

// --check: the problems on standard output; status 1 when there are any.
int CheckItem(const Run& run, const Item& item) {
    const std::string context = ContextOf(run, item);
    if (!item.unreadable.empty()) {
        Tell(context + item.unreadable);
        return ExitRefused;
    }
    const std::string& data = DataOf(run, item);
    // A zero byte would end the data the check reads: refused as encoding refuses it.
    const CheckOutcome checked =
        data.find('\0') != std::string::npos
            ? CheckOutcome{{}, 0, EncodeItem(run.options.encode, data).reason}
            : CheckGs1Data(run.options.encode.symbology, ItemFlags(run.options.encode), data);
    if (!checked.refusal.empty()) {
        Tell(context + checked.refusal);
        return ExitRefused;
    }
    std::string lines;
    for (const std::string& problem : checked.problems) lines += context + problem + "\n";
    if (!WriteOutput(lines)) return ExitIoError;
    return checked.problems.empty() ? 0 : ExitRefused;
}

bool WriteStart(const Run& run) {
    if (run.options.checkOnly || PictureToOutput(run.options)) return true;
    const std::string bom = run.options.bom ? "\xEF\xBB\xBF" : "";
    return WriteOutput(
        bom + HeaderLine(run.options.format, run.header, ChecksGs1(run.options.encode), run.delimiter));
}

// The index of the --column given in the CSV header; -1 after telling
// that there is no such column.
long DataColumn(const std::string& column, const std::vector<std::string>& header) {
    if (column.empty()) return 0;
    if (column.find_first_not_of("0123456789") == std::string::npos) {
        const unsigned long number = std::stoul(column.substr(0, 9));
        if (number >= 1 && number <= header.size() && column.size() <= 9)
            return static_cast<long>(number - 1);
        UsageError("--column " + column + ": the CSV header has " + std::to_string(header.size()) +
                   " columns");
        return -1;
    }
    for (size_t i = 0; i < header.size(); ++i)
        if (header[i] == column) return static_cast<long>(i);
    std::string names;
    for (const std::string& name : header) names += (names.empty() ? "" : ", ") + name;
    UsageError("no column '" + column + "' in the CSV header (" + names + ")");
    return -1;
}

// The next item of the input; false at its end.
bool NextItem(InputReader& input, const Run& run, Item& item) {
    ++item.number;
    item.unreadable.clear();
    if (run.header == nullptr) {
        item.row.resize(1);
        return input.Line(item.row[0]);
    }
    const InputReader::Record record = input.CsvRecord(item.row, run.delimiter);
    if (record == InputReader::Record::End) return false;
    const size_t columns = run.header->size();
    if (record == InputReader::Record::Unclosed)
        item.unreadable = "a quoted field is not closed at the end of the input";
    else if (item.row.size() != columns)
        item.unreadable = "the row has " + std::to_string(item.row.size()) +
                          (item.row.size() == 1 ? " field" : " fields") + ", the header " +
                          std::to_string(columns);
    if (item.row.size() < columns) item.row.resize(columns);
    return true;
}

// A batch with picture templates: every item is worked out and every name
// known before the first write, so that two items naming one file stop the
// batch with nothing written.
int EmitPlanned(const Run& run, InputReader& input, long& items, long& refused) {
    std::vector<Item> all;
    std::vector<Prepared> prepared;
    for (Item item; NextItem(input, run, item);) {
        all.push_back(item);
        prepared.push_back(Prepare(run, item));
    }
    if (input.Error() != 0) return IoError("read", "standard input", input.Error());
    std::map<std::string, long> writers;
    for (size_t i = 0; i < all.size(); ++i) {
        for (const std::string* name : {&prepared[i].files.png, &prepared[i].files.svg}) {
            if (name->empty()) continue;
            const long number = all[i].number;
            const auto [at, fresh] = writers.emplace(NormalPath(*name), number);
            if (fresh) continue;
            const std::string items = at->second == number
                                          ? run.context + " " + std::to_string(number) + " would write"
                                          : run.context + "s " + std::to_string(at->second) + " and " +
                                                std::to_string(number) + " would both write";
            return UsageError(items + " '" + *name + "': nothing is written (put {n} in the picture names)");
        }
    }
    if (!WriteStart(run)) return ExitIoError;
    for (size_t i = 0; i < all.size(); ++i) {
        const int status = Emit(run, all[i], prepared[i]);
        if (status == ExitIoError) return status;
        if (status != 0) ++refused;
    }
    items = static_cast<long>(all.size());
    return 0;
}

int EmitStreamed(const Run& run, InputReader& input, long& items, long& refused) {
    if (!WriteStart(run)) return ExitIoError;
    for (Item item; NextItem(input, run, item);) {
        const int status = run.options.checkOnly ? CheckItem(run, item) : Emit(run, item, Prepare(run, item));
        if (status == ExitIoError) return status;
        if (status != 0) ++refused;
        ++items;
    }
    if (input.Error() != 0) return IoError("read", "standard input", input.Error());
    return 0;
}

}  // namespace

int RunItem(const Options& options, const std::string& data) {
    if (!options.pngName.empty() && NormalPath(options.pngName) == NormalPath(options.svgName))
        return UsageError(
            options.pngName == "-"
                ? "--png - and --svg - would both write standard output: give one of them a file"
                : "--png and --svg would both write '" + options.svgName + "': nothing is written");
    if (options.pngName == "-" && isatty(STDOUT_FILENO))
        return UsageError(
            "--png - writes the PNG to standard output, which is a terminal: redirect it to a "
            "file or a program");
    Run run(options);
    if (options.delimiter != 0) run.delimiter = options.delimiter;
    const Item item{1, {data}, ""};
    if (options.checkOnly) return CheckItem(run, item);
    const Prepared prepared = Prepare(run, item);
    if (!prepared.encoded.refused && !WriteStart(run)) return ExitIoError;
    return Emit(run, item, prepared);
}

int RunBatch(const Options& options) {
    if (PictureToOutput(options))
        return UsageError(std::string(options.pngName == "-" ? "--png" : "--svg") +
                          " - writes one picture to standard output: give one DATA argument, or a name "
                          "template for the batch");
    Run run(options);
    run.context = options.csvInput ? "row" : "line";
    InputReader input(STDIN_FILENO);
    std::vector<std::string> header;
    if (options.delimiter != 0) run.delimiter = options.delimiter;
    if (options.csvInput) {
        if (options.delimiter == 0) run.delimiter = input.HeaderDelimiter();
        if (input.CsvRecord(header, run.delimiter) != InputReader::Record::Read) {
            if (input.Error() != 0) return IoError("read", "standard input", input.Error());
            Tell("the CSV input has no header line");
            return ExitRefused;
        }
        const long column = DataColumn(options.column, header);
        if (column < 0) return ExitUsage;
        run.dataColumn = static_cast<size_t>(column);
        run.header = &header;
    }
    run.templates = WantsPictures(options);
    std::string error;
    if (!options.pngName.empty() && !run.png.Parse(options.pngName, run.header, run.dataColumn, error))
        return UsageError("--png " + options.pngName + ": " + error);
    if (!options.svgName.empty() && !run.svg.Parse(options.svgName, run.header, run.dataColumn, error))
        return UsageError("--svg " + options.svgName + ": " + error);
    long items = 0, refused = 0;
    const int status = (run.templates ? EmitPlanned : EmitStreamed)(run, input, items, refused);
    if (status != 0 || refused == 0) return status;
    Tell(std::to_string(refused) + " of " + std::to_string(items) + " items " +
         (options.checkOnly ? "have problems" : "refused"));
    return ExitRefused;
}

}  // namespace vexlo::tool
