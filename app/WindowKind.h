// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>

namespace lumostake {

// A kind of window, numbered as the traces and the event scripts name it.
// Only the main window, kind 0, is named here: every other kind is named in
// the file of its view, and the catalogue knows which numbers are taken.
enum class WindowKind : std::int16_t {
    Main = 0,
};

constexpr int KindNumber(WindowKind kind)
{
    return static_cast<int>(kind);
}
constexpr std::size_t KindIndex(WindowKind kind)
{
    return static_cast<std::size_t>(kind);
}

} // namespace lumostake
