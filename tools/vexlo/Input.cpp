#include "Input.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>

namespace vexlo::tool {
namespace {

// The UTF-8 of `codePoint` at `out`; returns its length.
size_t PutUtf8(uint32_t codePoint, char* out) {
    if (codePoint < 0x80) {
        out[0] = static_cast<char>(codePoint);
        return 1;
    }
    if (codePoint < 0x800) {
        out[0] = static_cast<char>(0xC0 | (codePoint >> 6));
        out[1] = static_cast<char>(0x80 | (codePoint & 0x3F));
        return 2;
    }
    if (codePoint < 0x10000) {
        out[0] = static_cast<char>(0xE0 | (codePoint >> 12));
        out[1] = static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out[2] = static_cast<char>(0x80 | (codePoint & 0x3F));
        return 3;
    }
    out[0] = static_cast<char>(0xF0 | (codePoint >> 18));
    out[1] = static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
    out[2] = static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
    out[3] = static_cast<char>(0x80 | (codePoint & 0x3F));
    return 4;
}

// A UTF-16 code unit that cannot stand where it is (an unpaired surrogate,
// a byte left over at the end) becomes U+FFFD, which no Code 128 symbol
// carries: the item holding it is refused, naming it.
constexpr uint32_t Replacement = 0xFFFD;

}  // namespace

// Reads more bytes after those not decoded yet.
void InputReader::ReadRaw() {
    std::memmove(raw_, raw_ + rawBegin_, rawEnd_ - rawBegin_);
    rawEnd_ -= rawBegin_;
    rawBegin_ = 0;
    ssize_t count;
    do {
        count = read(descriptor_, raw_ + rawEnd_, sizeof raw_ - rawEnd_);
    } while (count < 0 && errno == EINTR);
    if (count < 0) error_ = errno;
    if (count <= 0) rawEnded_ = true;
    if (count > 0) rawEnd_ += static_cast<size_t>(count);
}

// Moves what has been read into the buffer as UTF-8, as much as fits.
void InputReader::Decode() {
    if (encoding_ == Encoding::Utf8) {
        const size_t count = std::min(rawEnd_ - rawBegin_, sizeof buffer_ - end_);
        std::memcpy(buffer_ + end_, raw_ + rawBegin_, count);
        end_ += count;
        rawBegin_ += count;
        return;
    }
    const bool little = encoding_ == Encoding::Utf16Le;
    const auto unitAt = [&](size_t at) {
        const auto first = static_cast<unsigned char>(raw_[at]),
                   second = static_cast<unsigned char>(raw_[at + 1]);
        return static_cast<uint32_t>(little ? first | second << 8 : first << 8 | second);
    };
    while (sizeof buffer_ - end_ >= 4) {
        const size_t available = rawEnd_ - rawBegin_;
        if (available < 2) {
            if (available == 1 && rawEnded_) {
                end_ += PutUtf8(Replacement, buffer_ + end_);
                ++rawBegin_;
            }
            return;
        }
        uint32_t codePoint = unitAt(rawBegin_);
        size_t used = 2;
        if (codePoint >= 0xD800 && codePoint <= 0xDBFF) {
            if (available < 4 && !rawEnded_) return;  // its pair is still to come
            const uint32_t low = available >= 4 ? unitAt(rawBegin_ + 2) : 0;
            if (low >= 0xDC00 && low <= 0xDFFF) {
                codePoint = 0x10000 + ((codePoint - 0xD800) << 10) + (low - 0xDC00);
                used = 4;
            } else {
                codePoint = Replacement;
            }
        } else if (codePoint >= 0xDC00 && codePoint <= 0xDFFF) {
            codePoint = Replacement;
        }
        end_ += PutUtf8(codePoint, buffer_ + end_);
        rawBegin_ += used;
    }
}

// Refills the buffer, keeping bytes not read yet; false when nothing more
// comes. The first bytes tell the encoding, and a byte-order mark is
// dropped: the encoding is known once they can begin no other mark, so that
// a line typed at a terminal is answered at once.
bool InputReader::Fill() {
    std::memmove(buffer_, buffer_ + begin_, end_ - begin_);
    end_ -= begin_;
    begin_ = 0;
    const size_t before = end_;
    for (;;) {
        const auto starts = [&](const char* mark, size_t length) {
            return rawEnd_ >= length && std::memcmp(raw_, mark, length) == 0;
        };
        const auto mayBegin = [&](const char* mark) {
            return std::memcmp(raw_, mark, std::min(rawEnd_, std::strlen(mark))) == 0;
        };
        const bool markPossible =
            !rawEnded_ && rawEnd_ < 3 &&
            (mayBegin("\xEF\xBB\xBF") || (rawEnd_ < 2 && (mayBegin("\xFF\xFE") || mayBegin("\xFE\xFF"))));
        if (encoding_ == Encoding::Unknown && !markPossible) {
            encoding_ = starts("\xFF\xFE", 2)   ? Encoding::Utf16Le
                        : starts("\xFE\xFF", 2) ? Encoding::Utf16Be
                                                : Encoding::Utf8;
            rawBegin_ = starts("\xEF\xBB\xBF", 3) ? 3 : encoding_ == Encoding::Utf8 ? 0 : 2;
        }
        if (encoding_ != Encoding::Unknown) Decode();
        if (end_ > before) return true;
        if (rawEnded_) return false;
        ReadRaw();
    }
}

int InputReader::Peek() {
    if (begin_ == end_ && !Fill()) return EOF;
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

char InputReader::HeaderDelimiter() {
    constexpr const char* delimiters = "\t;,";  // in the order a tie is broken
    size_t counts[3] = {0, 0, 0};
    bool quoted = false;
    // The header's bytes stay in the buffer to be read again as a record; a
    // header longer than the buffer is told by the part that fits.
    for (size_t at = begin_;; ++at) {
        if (at == end_) {
            const size_t read = at - begin_;
            if (sizeof buffer_ - read < 4 || !Fill()) break;
            at = begin_ + read;
        }
        const char c = buffer_[at];
        if (c == '"') quoted = !quoted;
        if (quoted) continue;
        if (c == '\n' || c == '\r') break;
        for (size_t i = 0; i < 3; ++i) counts[i] += c == delimiters[i];
    }
    const size_t* most = std::max_element(counts, counts + 3);
    return *most == 0 ? ',' : delimiters[most - counts];
}

InputReader::Record InputReader::CsvRecord(std::vector<std::string>& fields, char delimiter) {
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
        for (; c != delimiter && c != '\n' && c != '\r' && c != EOF; c = Get()) field += static_cast<char>(c);
        fields.push_back(field);
        if (c != delimiter) break;
        c = Get();
    }
    if (c == '\r' && Peek() == '\n') Get();
    return Record::Read;
}

}  // namespace vexlo::tool
