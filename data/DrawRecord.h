#pragma once

#include <array>
#include <cstdint>

namespace lumostake {

// Six numbers of one draw, ascending, each 1..36; six zeros is a draw whose
// numbers were not recorded (a blank).
struct DrawRecord {
    std::array<std::uint8_t, 6> numbers{};

    bool IsBlank() const { return numbers == std::array<std::uint8_t, 6>{}; }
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

} // namespace lumostake
