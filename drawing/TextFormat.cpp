// SPDX-License-Identifier: GPL-3.0-or-later
#include "drawing/TextFormat.h"

#include <array>
#include <cmath>
#include <cstdio>

namespace lumostake {

// Turns numbers into the text the views show and measures such text in pixels. The functions share
// no state and can be called in any order. Those that pad only add blanks and never cut, so a
// result may be longer than the width asked for.
std::string RightAligned(int value, int width)
{
    std::string digits = std::to_string(value);
    // Comparing as int lets a zero or negative width add nothing, where an unsigned comparison
    // would wrap.
    if (static_cast<int>(digits.size()) < width) {
        digits.insert(0, static_cast<std::size_t>(width) - digits.size(), ' ');
    }
    return digits;
}

// The value must be finite and decimals within 0..59, so that a point is found and a digit follows
// the last one kept. With 0 decimals the point still stays: 2.5 gives "3.".
std::string FixedDecimal(double value, int decimals, int fieldWidth)
{
    // The exact decimal expansion of the double, rounded by hand so that a
    // half goes away from zero whatever the C library's rounding.
    const bool negative = std::signbit(value) && value != 0.0;
    // The largest double has 309 integer digits; with the point, 60 decimals and the terminator
    // that makes 371 characters.
    std::array<char, 400> buffer{};
    std::snprintf(buffer.data(), buffer.size(), "%.60f", std::fabs(value));
    std::string exact(buffer.data());
    const std::size_t point = exact.find('.');
    std::string digits = exact.substr(0, point) + exact.substr(point + 1, static_cast<std::size_t>(decimals));
    // The first dropped digit decides alone: 0.125 to two decimals drops a 5 and becomes 0.13.
    if (exact[point + 1 + static_cast<std::size_t>(decimals)] >= '5') {
        std::size_t i = digits.size();
        while (i > 0) {
            --i;
            if (digits[i] == '9') {
                digits[i] = '0';
                continue;
            }
            ++digits[i];
            break;
        }
        // The loop also stops at 0 after raising the first digit, so the '0' test tells a carry
        // out of the front: 9.96 to one decimal turns 99 into 00, then 100, shown as 10.0.
        if (i == 0 && digits[0] == '0') {
            digits.insert(0, 1, '1');
        }
    }
    // Counted from the right, because a carry may have lengthened the integer part.
    const std::size_t integerLength = digits.size() - static_cast<std::size_t>(decimals);
    std::string text = negative ? "-" : "";
    text += digits.substr(0, integerLength);
    text.push_back('.');
    text += digits.substr(integerLength);
    if (static_cast<int>(text.size()) < fieldWidth) {
        text.insert(0, static_cast<std::size_t>(fieldWidth) - text.size(), ' ');
    }
    return text;
}

int FigureWidth(std::string_view figure)
{
    constexpr int kDigit = 7;
    constexpr int kMark = 4;
    int width = 0;
    for (char c : figure) {
        width += c >= '0' && c <= '9' ? kDigit : kMark;
    }
    return width;
}

std::string PadRight(std::string text, std::size_t length)
{
    if (text.size() < length) {
        text.append(length - text.size(), ' ');
    }
    return text;
}

// Only exactly 1 takes the singular; 0 takes the plural.
std::string Plural(int count, std::string_view one, std::string_view many)
{
    return std::to_string(count) + " " + std::string(count == 1 ? one : many);
}

std::string SignedText(int value)
{
    return (value > 0 ? "+" : "") + std::to_string(value);
}

// Not interchangeable with FigureWidth: "+2" is 8 + 7 = 15 here but 11 there, and a comma counts 7
// here against 4 there.
int FigureTextWidth(std::string_view text)
{
    constexpr int kDigit = 7;
    constexpr int kNarrow = 4;
    constexpr int kWide = 8;
    int width = 0;
    for (const char c : text) {
        width += c == ' ' || c == '.' || c == '-' ? kNarrow : c == '+' || c == '<' ? kWide : kDigit;
    }
    return width;
}

} // namespace lumostake
