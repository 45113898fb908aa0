// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

namespace lumostake {

// The decimal digits of value right-aligned in width characters with leading
// blanks (width 0: no filling; a longer number is written in full).
std::string RightAligned(int value, int width);
// Fixed point with the given decimals, halves rounded away from zero, a minus
// sign kept on a negative value whose shown digits are all 0 (a negative zero
// counts as zero), then blanks on the left up to fieldWidth.
std::string FixedDecimal(double value, int decimals, int fieldWidth);
// The width of a figure in the view font, in pixels: 7 a digit, 4 a point,
// comma or minus sign (the characters of the texts this is asked of), so that
// a view can centre or right-align a number exactly.
int FigureWidth(std::string_view figure);
// Blanks appended until the text is at least length characters.
std::string PadRight(std::string text, std::size_t length);
// The count and the word that goes with it: "1 Draw", "7 Draws".
std::string Plural(int count, std::string_view one, std::string_view many);
// A whole number with its sign: "+2", "0", "-2".
std::string SignedText(int value);
// The width in the view font of a text of figures, to right-align it: a
// digit 7 pixels, a blank, a point and a minus sign 4, a plus sign and "<" 8
// (any other character counts as a digit).
int FigureTextWidth(std::string_view text);

} // namespace lumostake
