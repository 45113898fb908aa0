// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace lumostake::testing {

// The pixels of a PNG file, as libpng reads them, for the tests that look at
// the pictures the tool writes.
struct PngPixels {
    int width = 0;
    int height = 0;
    // 0xRRGGBB a pixel, row after row.
    std::vector<std::uint32_t> rgb;

    std::uint32_t At(int x, int y) const
    {
        return rgb[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)];
    }
    bool operator==(const PngPixels&) const = default;
};

// The picture that the bytes of a PNG file hold; nothing when they are not
// one.
std::optional<PngPixels> ReadPng(std::string_view bytes);

} // namespace lumostake::testing
