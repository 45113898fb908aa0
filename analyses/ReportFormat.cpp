/*
 * Appends numbers, JSON strings and the dates of draws to a string that the caller supplies, so a
 * report can grow in one buffer. IsoDate wraps AppendIsoDate for callers that want a string of
 * their own.
 */
#include "analyses/ReportFormat.h"

#include "data/DrawCalendar.h"

#include <array>
#include <charconv>
#include <string_view>

namespace lumostake {

namespace {

// The last digits of value, width of them with leading zeros.
void AppendDigits(std::string& out, int value, int width)
{
    // Room for four digits, so width must not exceed 4, and value must not be negative. Filled
    // from the right: 7 in width 2 gives "07".
    std::array<char, 4> digits{};
    for (int d = width - 1; d >= 0; --d) {
        digits[static_cast<std::size_t>(d)] = static_cast<char>('0' + value % 10);
        value /= 10;
    }
    out.append(digits.data(), static_cast<std::size_t>(width));
}

} // namespace

void AppendJsonNumber(std::string& out, double value)
{
    std::array<char, 32> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    const std::string_view text(buffer.data(), static_cast<std::size_t>(result.ptr - buffer.data()));
    out += text;
    // A form such as "1e-300" already reads as floating-point and stays as it is; "6" becomes
    // "6.0".
    if (text.find_first_of(".e") == std::string_view::npos) {
        out += ".0";
    }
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

void AppendInteger(std::string& out, int value)
{
    // Longer than the longest 32-bit value, which takes 11 characters with its sign.
    std::array<char, 16> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    out.append(buffer.data(), result.ptr);
}

void AppendIsoDate(std::string& out, int i)
{
    const DrawDate date = DateOfDraw(i);
    AppendDigits(out, date.year, 4);
    out += '-';
    AppendDigits(out, date.month, 2);
    out += '-';
    AppendDigits(out, date.day, 2);
}

std::string IsoDate(int i)
{
    std::string text;
    AppendIsoDate(text, i);
    return text;
}

} // namespace lumostake
