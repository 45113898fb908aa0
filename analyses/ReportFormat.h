#pragma once

#include <string>
#include <string_view>

namespace lumostake {

// Appends a finite double in the shortest form that reads back as the same
// value, with ".0" after a whole number so that it still reads as a
// floating-point value: "0.1", "6.0", "1e-300".
void AppendJsonNumber(std::string& out, double value);
// Appends text as a JSON string: in double quotes, with a quote, a backslash
// and every control character escaped.
void AppendJsonText(std::string& out, std::string_view text);
// Appends the decimal digits of value.
void AppendInteger(std::string& out, int value);
// Appends the date of history index i (0..32762) as YYYY-MM-DD.
void AppendIsoDate(std::string& out, int i);
std::string IsoDate(int i);

} // namespace lumostake
