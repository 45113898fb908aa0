// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "data/Game.h"

#include <array>
#include <cstdint>
#include <string>

namespace lumostake {

// Six numbers of one draw, ascending, each 1..36; six zeros is a draw whose
// numbers were not recorded (a blank).
struct DrawRecord {
    std::array<std::uint8_t, game::kNumbersPerDraw> numbers{};

    bool IsBlank() const { return numbers == std::array<std::uint8_t, game::kNumbersPerDraw>{}; }
    bool Contains(int number) const
    {
        for (std::uint8_t n : numbers) {
            if (n == number) {
                return true;
            }
        }
        return false;
    }
    friend bool operator==(const DrawRecord&, const DrawRecord&) = default;
};

// The six numbers in their order, one blank between them: "3 8 24 25 29 34"
// (a blank record is "0 0 0 0 0 0").
inline std::string DrawRecordText(const DrawRecord& record)
{
    std::string text;
    for (std::uint8_t n : record.numbers) {
        if (!text.empty()) {
            text += ' ';
        }
        text += std::to_string(n);
    }
    return text;
}

} // namespace lumostake
