// SPDX-License-Identifier: GPL-3.0-or-later
#include "resources/Resources.h"

namespace lumostake::embedded {
// Generated at build time from resources/history.bin.
std::span<const std::uint8_t> BuiltinHistory();
} // namespace lumostake::embedded

namespace lumostake {

std::span<const std::uint8_t> BuiltinHistoryBytes()
{
    return embedded::BuiltinHistory();
}

} // namespace lumostake
