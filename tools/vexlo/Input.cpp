#include "Input.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace vexlo::tool {

// Refills the buffer, keeping bytes not read yet; false when nothing more
// comes. The byte-order mark is dropped once the first bytes are in.
bool InputReader::Fill() {
    if (ended_) return false;
    std::memmove(buffer_, buffer_ + begin_, end_ - begin_);
    end_ -= begin_;
    begin_ = 0;
    ssize_t count;
    do {
        count = read(descriptor_, buffer_ + end_, sizeof buffer_ - end_);
    } while (count < 0 && errno == EINTR);
    if (count < 0) error_ = errno;
    if (count <= 0) ended_ = true;
    if (count > 0) end_ += static_cast<size_t>(count);
    if (!started_ && (end_ >= 3 || ended_)) {
        started_ = true;
        if (end_ >= 3 && std::memcmp(buffer_, "\xEF\xBB\xBF", 3) == 0) begin_ = 3;
    }
    return begin_ < end_;
}

int InputReader::Peek() {
    while (begin_ == end_ || !started_)
        if (!Fill()) return begin_ < end_ ? static_cast<unsigned char>(buffer_[begin_]) : EOF;
    return static_cast<unsigned char>(buffer_[begin_]);
}

int InputReader::Get() {
    const int c = Peek();
    if (c != EOF) ++begin_;
    return c;
}

bool InputReader::Line(std::string& line) {
    line.clear();
    int c = Get();
    if (c == EOF) return false;
    for (; c != EOF && c != '\n'; c = Get()) line += static_cast<char>(c);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return true;
}

InputReader::Record InputReader::CsvRecord(std::vector<std::string>& fields) {
    fields.clear();
    int c = Get();
    if (c == EOF) return Record::End;
    for (std::string field;; field.clear()) {
        if (c == '"') {
            for (;;) {
                c = Get();
                if (c == EOF) {
                    fields.push_back(field);
                    return Record::Unclosed;
                }
                if (c == '"' && Peek() != '"') break;
                if (c == '"') Get();
                field += static_cast<char>(c);
            }
            c = Get();
        }
        // Bytes after a closing quote, or a quote inside an unquoted field,
        // are taken as they are.
        for (; c != ',' && c != '\n' && c != '\r' && c != EOF; c = Get()) field += static_cast<char>(c);
        fields.push_back(field);
        if (c != ',') break;
        c = Get();
    }
    if (c == '\r' && Peek() == '\n') Get();
    return Record::Read;
}

}  // namespace vexlo::tool
