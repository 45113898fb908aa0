// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/ReportFormat.h"

#include "data/CivilDate.h"
#include "drawing/TextFormat.h"

#include <array>
#include <charconv>
#include <string_view>

namespace lumostake {

// Builds up the pieces that the reports are made of, by appending to a string the caller owns. The
// AppendField overloads write a key exactly as given and pass the value on to AppendInteger or
// AppendJsonNumber, so commas, braces and colons are the caller's business. AppendJsonText is the
// one that escapes, and it does so for values, not for keys. SpanText and BlanksLeftOut serve the
// readable reports and treat spans as inclusive at both ends.
void AppendJsonNumber(std::string& out, double value)
{
    std::array<char, 32> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    const std::string_view text(buffer.data(), static_cast<std::size_t>(result.ptr - buffer.data()));
    out += text;
    if (text.find_first_of(".e") == std::string_view::npos) {
        out += ".0";
    }
}

void AppendInteger(std::string& out, int value)
{
    // An int of 32 bits needs at most 11 characters, sign included, so 16 suffice. to_chars adds
    // no terminating null, so the end comes from result.ptr.
    std::array<char, 16> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    out.append(buffer.data(), result.ptr);
}

void AppendField(std::string& out, std::string_view key, int value)
{
    out += key;
    AppendInteger(out, value);
}

void AppendField(std::string& out, std::string_view key, double value)
{
    out += key;
    AppendJsonNumber(out, value);
}

void AppendField(std::string& out, std::string_view key, std::optional<double> value)
{
    if (value) {
        AppendField(out, key, *value);
        return;
    }
    out += key;
    out += "null";
}

void AppendJsonText(std::string& out, std::string_view text)
{
    out += '"';
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            constexpr std::string_view kHex = "0123456789abcdef";
            out += "\\u00";
            out += kHex[static_cast<unsigned char>(c) >> 4];
            out += kHex[static_cast<unsigned char>(c) & 0xF];
        } else {
            out += c;
        }
    }
    out += '"';
}

std::string BlanksLeftOut(int records, int draws)
{
    const int blanks = records - draws;
    return blanks == 0 ? std::string() : ", " + Plural(blanks, "blank record", "blank records") + " left out";
}

std::string SpanText(int first, int last, int draws)
{
    // Both indices belong to the span, hence the + 1: 2033 to 2214 is 2214 - 2033 + 1 = 182
    // records, and with 182 draws nothing is said of blanks.
    return Plural(draws, "draw", "draws") + " from " + IsoDate(first) + " to " + IsoDate(last) + " (history indices "
        + std::to_string(first) + " to " + std::to_string(last) + BlanksLeftOut(last - first + 1, draws) + ")";
}

} // namespace lumostake
