// Long test data: a unit repeated to a length.
#pragma once

#include <string>

namespace vexlo::test {

// `unit` repeated and cut to exactly `length` bytes.
inline std::string Repeat(const std::string& unit, size_t length) {
    std::string out;
    out.reserve(length + unit.size());
    while (out.size() < length) out += unit;
    out.resize(length);
    return out;
}

}  // namespace vexlo::test
