#include "PictureOptions.h"

#include <cmath>
#include <cstring>

namespace vexlo::render {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

int HexValue(char c) {
    if (IsDigit(c)) return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// A whole number, optionally negative; false for anything else or one
// beyond int32_t.
bool ParseInt(const char* text, int32_t& value) {
    const bool negative = *text == '-';
    if (negative) ++text;
    if (*text == '\0') return false;
    int64_t number = 0;
    for (; *text != '\0'; ++text) {
        if (!IsDigit(*text)) return false;
        number = number * 10 + (*text - '0');
        if (number > INT32_MAX) return false;
    }
    value = static_cast<int32_t>(negative ? -number : number);
    return true;
}

// Millimetres written as C and the hosts write numbers ("0.338", "15",
// "4e-04"), whatever the locale, as micrometres, not yet rounded; false
// for anything else.
bool ParseMillimetres(const char* text, long double& micrometres) {
    const bool negative = *text == '-';
    if (negative) ++text;
    long double mantissa = 0;
    int64_t exponent = 0;
    int digits = 0;
    for (; IsDigit(*text); ++text, ++digits) mantissa = mantissa * 10 + (*text - '0');
    if (*text == '.')
        for (++text; IsDigit(*text); ++text, ++digits, --exponent) mantissa = mantissa * 10 + (*text - '0');
    if (digits == 0) return false;
    if (*text == 'e' || *text == 'E') {
        ++text;
        const bool down = *text == '-';
        if (*text == '-' || *text == '+') ++text;
        if (!IsDigit(*text)) return false;
        int64_t power = 0;
        for (; IsDigit(*text); ++text) power = std::min<int64_t>(power * 10 + (*text - '0'), 100000);
        exponent += down ? -power : power;
    }
    if (*text != '\0') return false;
    exponent = std::max<int64_t>(std::min<int64_t>(exponent + 3, 5000), -5000);
    micrometres = (negative ? -mantissa : mantissa) * std::pow(10.0L, static_cast<long double>(exponent));
    return true;
}

// RRGGBB in hex, with or without a leading '#'.
bool ParseColour(const char* text, int32_t& colour) {
    if (*text == '#') ++text;
    if (std::strlen(text) != 6) return false;
    int32_t value = 0;
    for (int i = 0; i < 6; ++i) {
        const int digit = HexValue(text[i]);
        if (digit < 0) return false;
        value = value * 16 + digit;
    }
    colour = value;
    return true;
}

// Micrometres as millimetres, without trailing zeros: 1 as "0.001".
std::string Millimetres(int32_t micrometres) {
    std::string text = std::to_string(micrometres / 1000);
    if (micrometres % 1000 != 0) {
        std::string fraction = std::to_string(1000 + micrometres % 1000).substr(1);
        text += "." + fraction.substr(0, fraction.find_last_not_of('0') + 1);
    }
    return text;
}

std::string Refusal(const std::string& name, const OptionInfo& info) {
    switch (info.type) {
        case OptionType::Int:
            return name + " takes a whole number of " + info.unit + " from " + std::to_string(info.lowest) +
                   " to " + std::to_string(info.highest);
        case OptionType::Mm:
            return name + " takes a size in millimetres from " + Millimetres(info.lowest) + " to " +
                   Millimetres(info.highest) + ", such as 0.338";
        case OptionType::Colour:
            return name + " takes a colour as six hex digits RRGGBB, such as 1A2B3C";
        case OptionType::Bool:
            break;
    }
    return name + " takes true or false";
}

// The value of `text` for the option, or false.
bool Parse(const OptionInfo& info, const char* text, int32_t& value) {
    switch (info.type) {
        case OptionType::Int:
            return ParseInt(text, value) && value >= info.lowest && value <= info.highest;
        case OptionType::Mm: {
            long double micrometres = 0;
            if (!ParseMillimetres(text, micrometres) || !(micrometres >= info.lowest) ||
                !(micrometres <= info.highest))
                return false;
            value = static_cast<int32_t>(std::lround(micrometres));
            return true;
        }
        case OptionType::Colour:
            return ParseColour(text, value);
        case OptionType::Bool:
            break;
    }
    value = std::strcmp(text, "true") == 0 ? 1 : 0;
    return value == 1 || std::strcmp(text, "false") == 0;
}

}  // namespace

const OptionInfo& InfoOf(Option option) { return optionTable[static_cast<int>(option)]; }

int32_t SetOption(VexloPictureOptions& options, const char* name, const char* text, std::string& message) {
    for (int32_t i = 0; i < OptionCount; ++i) {
        const OptionInfo& info = optionTable[i];
        if (name == nullptr || std::strcmp(name, info.names[options.naming]) != 0) continue;
        int32_t value = 0;
        if (text == nullptr || !Parse(info, text, value)) {
            message = Refusal(options.Name(static_cast<Option>(i)), info);
            return VexloOptionBadValue;
        }
        options.value[i] = value;
        options.given[i] = true;
        return VexloOptionSet;
    }
    message = std::string("there is no picture option '") + (name != nullptr ? name : "") + "'";
    return VexloOptionUnknown;
}

}  // namespace vexlo::render

VexloPictureOptions::VexloPictureOptions(int32_t namedAs) : naming(namedAs) {
    for (int32_t i = 0; i < vexlo::render::OptionCount; ++i)
        value[i] = vexlo::render::optionTable[i].defaultValue;
}

std::string VexloPictureOptions::Name(vexlo::render::Option option) const {
    return (naming == VexloNamesTool ? "--" : "") + std::string(vexlo::render::InfoOf(option).names[naming]);
}
