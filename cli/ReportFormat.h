#pragma once

#include <string>

namespace lumostake {

// Appends a finite double in the shortest form that reads back as the same
// value, with ".0" after a whole number so that it still reads as a
// floating-point value: "0.1", "6.0", "1e-300".
void AppendJsonNumber(std::string& out, double value);
// Appends the decimal digits of value.
void AppendInteger(std::string& out, int value);

} // namespace lumostake
