#include "Identifiers.h"

#include <string>

#include "generated/Messages.inc"
#include "gs1/GtinSscc.h"

namespace vexlo::internal::identifiers {
namespace {

bool IsDigit(unsigned char b) { return b >= '0' && b <= '9'; }

std::string Digits(int32_t count) { return std::to_string(count) + (count == 1 ? " digit" : " digits"); }

// The GTIN lengths GS1 defines.
bool IsGtinLength(int32_t digits) { return digits == 8 || digits == 12 || digits == 13 || digits == 14; }

}  // namespace

Reading Read(Kind kind, std::string_view data) {
    const int32_t most = kind == Kind::Gtin ? GtinDigits : SsccDigits;
    const int32_t least = kind == Kind::Gtin ? ShortestGtin : SsccDigits;
    Reading reading;
    std::string digits;
    int32_t lastDigit = 0, firstTooMany = 0;
    for (int32_t i = 0; i < static_cast<int32_t>(data.size()); ++i) {
        const auto b = static_cast<unsigned char>(data[i]);
        if (b == ' ' || b == '-') continue;
        if (!IsDigit(b)) {
            reading.fault = Fault::NotDigit;
            reading.position = i + 1;
            reading.byte = b;
            reading.digits = static_cast<int32_t>(digits.size());
            return reading;
        }
        digits += static_cast<char>(b);
        lastDigit = i + 1;
        if (static_cast<int32_t>(digits.size()) == most + 1) firstTooMany = i + 1;
    }
    reading.digits = static_cast<int32_t>(digits.size());
    if (reading.digits < least || reading.digits > most) {
        reading.fault = Fault::Length;
        reading.position = reading.digits > most ? firstTooMany : 1;
        return reading;
    }
    const std::string full = std::string(most - reading.digits, '0') + digits;
    reading.given = full.back() - '0';
    reading.computed = Mod10CheckDigit(reinterpret_cast<const Byte*>(full.data()), most - 1);
    if (reading.given != reading.computed) {
        reading.fault = Fault::CheckDigit;
        reading.position = lastDigit;
        return reading;
    }
    reading.full = full;
    return reading;
}

std::string_view NameOf(Kind kind) { return kind == Kind::Gtin ? "GTIN" : "SSCC"; }

std::string Message(Kind kind, const Reading& reading, std::string_view namedByte) {
    switch (reading.fault) {
        case Fault::None:
            return "";
        case Fault::NotDigit:
            return kind == Kind::Gtin ? messages::GtinNotDigit(std::string(namedByte))
                                      : messages::SsccNotDigit(std::string(namedByte));
        case Fault::Length:
            if (kind == Kind::Gtin) return messages::GtinLength(Digits(reading.digits));
            return reading.digits == SsccDigits - 1 ? messages::SsccWithoutCheckDigit()
                                                    : messages::SsccLength(Digits(reading.digits));
        case Fault::CheckDigit:
            return messages::IdentifierCheckDigit(std::string(NameOf(kind)), std::to_string(reading.given),
                                                  std::to_string(reading.computed));
    }
    return "";
}

std::string PaddingWarning(const Reading& reading) {
    if (reading.fault != Fault::None || reading.full.size() != GtinDigits || IsGtinLength(reading.digits))
        return "";
    // 9 to 11 digits: a GTIN-12 (UPC-A) is the shortest that holds them.
    const int32_t zeros = 12 - reading.digits;
    return messages::GtinPadding(Digits(reading.digits), reading.full.substr(GtinDigits - 12),
                                 std::to_string(zeros) + (zeros == 1 ? " zero" : " zeros"));
}

}  // namespace vexlo::internal::identifiers
