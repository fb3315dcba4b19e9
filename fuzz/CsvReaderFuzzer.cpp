// The tool's batch reader on any input: the first byte chooses lines or
// CSV, the delimiter (told by the header, or given) and the encoding. Each
// record written back as csv output writes it reads the same again, and the
// input saved as UTF-16 (little- or big-endian, with its byte-order mark)
// reads as the same records as its UTF-8.
#include <sys/mman.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "Formats.h"
#include "Input.h"

namespace {

using vexlo::tool::InputReader;

// A file descriptor that reads `bytes` and then ends.
int DescriptorOf(const std::string& bytes) {
    const int descriptor = memfd_create("input", MFD_CLOEXEC);
    if (descriptor < 0 ||
        write(descriptor, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()) ||
        lseek(descriptor, 0, SEEK_SET) != 0)
        std::abort();
    return descriptor;
}

struct Read {
    char delimiter = 0;
    std::vector<std::vector<std::string>> records;
    bool unclosed = false;
    bool operator==(const Read& other) const {
        return delimiter == other.delimiter && records == other.records && unclosed == other.unclosed;
    }
};

// Every line, or every CSV record, of `bytes`; `delimiter` 0 is told by the header.
Read ReadAll(const std::string& bytes, bool csv, char delimiter) {
    const int descriptor = DescriptorOf(bytes);
    InputReader input(descriptor);
    Read read;
    if (!csv) {
        for (std::string line; input.Line(line);) read.records.push_back({line});
    } else {
        read.delimiter = delimiter != 0 ? delimiter : input.HeaderDelimiter();
        std::vector<std::string> fields;
        for (InputReader::Record record;
             (record = input.CsvRecord(fields, read.delimiter)) != InputReader::Record::End;) {
            read.records.push_back(fields);
            read.unclosed = record == InputReader::Record::Unclosed;
            if (read.unclosed) break;
        }
    }
    close(descriptor);
    return read;
}

// The UTF-16 of valid UTF-8 `text` with its byte-order mark; false for
// text that is not valid UTF-8 (or holds U+FEFF at its start, which the
// reader would take for a mark).
bool Utf16Of(const std::string& text, bool little, std::string& out) {
    out = little ? "\xFF\xFE" : "\xFE\xFF";
    const auto unit = [&](uint32_t u) {
        const char high = static_cast<char>(u >> 8), low = static_cast<char>(u & 0xFF);
        out += little ? std::string{low, high} : std::string{high, low};
    };
    for (size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const size_t length = lead < 0x80                    ? 1
                              : lead >= 0xC2 && lead <= 0xDF ? 2
                              : lead >= 0xE0 && lead <= 0xEF ? 3
                              : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                             : 0;
        if (length == 0 || i + length > text.size()) return false;
        uint32_t code = length == 1 ? lead : lead & (0x7F >> length);
        for (size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) return false;
            code = code << 6 | (next & 0x3F);
        }
        static constexpr uint32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
        if (code < smallest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
        if (i == 0 && code == 0xFEFF) return false;
        if (code >= 0x10000) {
            unit(0xD800 + ((code - 0x10000) >> 10));
            unit(0xDC00 + ((code - 0x10000) & 0x3FF));
        } else {
            unit(code);
        }
        i += length;
    }
    return true;
}

[[noreturn]] void Fail(const char* what) {
    std::fprintf(stderr, "%s\n", what);
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* input, size_t size) {
    if (size < 1) return 0;
    const bool csv = input[0] & 1;
    const char delimiter = "\0,;\t"[(input[0] >> 1) & 3];
    const int encoding = (input[0] >> 3) % 3;  // as given, UTF-16LE, UTF-16BE
    const std::string bytes(reinterpret_cast<const char*>(input + 1), size - 1);
    // A UTF-8 byte-order mark is dropped (once); the same text without one
    // reads alike, unless it begins with a mark of its own.
    const bool marked = bytes.compare(0, 3, "\xEF\xBB\xBF") == 0;
    const std::string unmarked = marked ? bytes.substr(3) : "";
    const bool markAgain = unmarked.compare(0, 3, "\xEF\xBB\xBF") == 0 ||
                           unmarked.compare(0, 2, "\xFF\xFE") == 0 || unmarked.compare(0, 2, "\xFE\xFF") == 0;
    if (marked && !markAgain && !(ReadAll(bytes, csv, delimiter) == ReadAll(unmarked, csv, delimiter)))
        Fail("a UTF-8 byte-order mark changed what was read");
    const Read read = ReadAll(bytes, csv, delimiter);
    std::string utf16;
    if (encoding != 0 && !marked && Utf16Of(bytes, encoding == 1, utf16) &&
        !(ReadAll(utf16, csv, delimiter) == read))
        Fail("the UTF-16 input read otherwise than its UTF-8");
    if (!csv || read.unclosed) return 0;
    // A record written as the tool writes csv output (with --bom, so that a
    // first field beginning with U+FEFF is not taken for the mark) reads as
    // it was; a record of one empty field is an empty line, which reads so too.
    std::string written = "\xEF\xBB\xBF";
    for (const auto& fields : read.records) {
        for (size_t i = 0; i < fields.size(); ++i)
            written += (i == 0 ? "" : std::string(1, read.delimiter)) +
                       vexlo::tool::CsvField(fields[i], read.delimiter);
        written += "\r\n";
    }
    const Read again = ReadAll(written, true, read.delimiter);
    if (again.records != read.records) Fail("a record written as csv output read otherwise");
    return 0;
}
