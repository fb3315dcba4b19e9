// Batch input: lines or RFC 4180 CSV records, read from a file descriptor
// as the bytes arrive, so that a line typed is answered at once. The input
// is UTF-8, or UTF-16 (little- or big-endian) with a byte-order mark, as a
// spreadsheet saves "Unicode text"; UTF-16 is read as the UTF-8 it stands
// for. A UTF-8 byte-order mark at the start is dropped, as spreadsheet
// programs write one.
#pragma once

#include <string>
#include <vector>

namespace vexlo::tool {

class InputReader {
  public:
    explicit InputReader(int descriptor) : descriptor_(descriptor) {}

    // The next line without its line end (LF or CR LF); false at the end.
    bool Line(std::string& line);

    // The delimiter of the CSV input, told by the header line, which comes
    // next: of ',', ';' and tab the one it holds most often outside quotes
    // (on a tie tab, then ';'), ',' when it holds none. Reads nothing.
    char HeaderDelimiter();

    enum class Record { Read, End, Unclosed };
    // The next CSV record: fields separated by `delimiter`, ended by CR LF,
    // LF or CR; a field in double quotes may hold delimiters, line breaks
    // and doubled quotes. Unclosed when the input ends inside quotes (the
    // fields read are kept).
    Record CsvRecord(std::vector<std::string>& fields, char delimiter);

    // The errno of a failed read, 0 when none failed.
    int Error() const { return error_; }

  private:
    enum class Encoding { Unknown, Utf8, Utf16Le, Utf16Be };
    int Get();
    int Peek();
    bool Fill();
    void ReadRaw();
    void Decode();

    int descriptor_;
    Encoding encoding_ = Encoding::Unknown;
    // Bytes as read, and the UTF-8 they stand for.
    char raw_[65536];
    size_t rawBegin_ = 0, rawEnd_ = 0;
    bool rawEnded_ = false;
    char buffer_[65536];
    size_t begin_ = 0, end_ = 0;
    int error_ = 0;
};

}  // namespace vexlo::tool
