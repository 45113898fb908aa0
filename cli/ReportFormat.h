// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Plural, for the reports' texts.
#include "drawing/TextFormat.h"

#include <optional>
#include <string>
#include <string_view>

namespace lumostake {

// Appends a finite double in the shortest form that reads back as the same
// value, with ".0" after a whole number so that it still reads as a
// floating-point value: "0.1", "6.0", "1e-300".
void AppendJsonNumber(std::string& out, double value);
// Appends the decimal digits of value.
void AppendInteger(std::string& out, int value);
// Appends key (with what stands before it, ", \"draws\": ") and the value;
// null for a value that is not there.
void AppendField(std::string& out, std::string_view key, int value);
void AppendField(std::string& out, std::string_view key, double value);
void AppendField(std::string& out, std::string_view key, std::optional<double> value);
// Appends text as a JSON string, in double quotes, with '"', '\\' and the
// control characters escaped.
void AppendJsonText(std::string& out, std::string_view text);

// ", 3 blank records left out", or nothing when records (a span's length) and
// draws (its recorded draws) are the same.
std::string BlanksLeftOut(int records, int draws);
// The draws of a span of history indices: "182 draws from 1996-08-29 to
// 1997-02-26 (history indices 2033 to 2214)", with the blank records left out
// named before the closing parenthesis.
std::string SpanText(int first, int last, int draws);

} // namespace lumostake
