// Batch input: lines or RFC 4180 CSV records, read from a file descriptor
// as the bytes arrive, so that a line typed is answered at once. A UTF-8
// byte-order mark at the start of the input is dropped, as spreadsheet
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

    enum class Record { Read, End, Unclosed };
    // The next CSV record: fields separated by commas, ended by CR LF, LF or
    // CR; a field in double quotes may hold commas, line breaks and doubled
    // quotes. Unclosed when the input ends inside quotes (the fields read
    // are kept).
    Record CsvRecord(std::vector<std::string>& fields);

    // The errno of a failed read, 0 when none failed.
    int Error() const { return error_; }

  private:
    int Get();
    int Peek();
    bool Fill();

    int descriptor_;
    char buffer_[65536];
    size_t begin_ = 0, end_ = 0;
    bool started_ = false, ended_ = false;
    int error_ = 0;
};

}  // namespace vexlo::tool
