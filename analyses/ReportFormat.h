#pragma once

#include <string>
#include <string_view>

namespace lumostake {

// Appends a finite double in the shortest form that reads back as the same
// value, with ".0" after a whole number so that it still reads as a
// floating-point value: "0.1", "6.0", "1e-300".
void AppendJsonNumber(std::string& out, double value);
// Appends text as a JSON string: in double quotes, with a backslash before a
// double quote or a backslash and control characters as \u00XX.
void AppendJsonText(std::string& out, std::string_view text);
// Appends the decimal digits of value.
void AppendInteger(std::string& out, int value);
// Appends key (with what stands before it, ", \"draws\": ") and the value.
void AppendField(std::string& out, std::string_view key, int value);
void AppendField(std::string& out, std::string_view key, double value);
// Appends the date of history index i (0..32762) as YYYY-MM-DD.
void AppendIsoDate(std::string& out, int i);
std::string IsoDate(int i);

// "1 draw", "2 draws".
std::string Plural(int count, std::string_view one, std::string_view many);
// ", 3 blank records left out" of records that hold draws draws, or nothing
// when there are no blanks.
std::string BlanksLeftOut(int records, int draws);

} // namespace lumostake
