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
// The count and the word that goes with it: "1 draw", "3 draws".
std::string Plural(int count, std::string_view one, std::string_view many);
// Blanks appended until the text is at least length characters.
std::string PadRight(std::string text, std::size_t length);

} // namespace lumostake
