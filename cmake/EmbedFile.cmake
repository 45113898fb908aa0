# SPDX-License-Identifier: GPL-3.0-or-later
# Writes a C++ source that holds the bytes of INPUT as a function returning a
# span. Run as: cmake -DINPUT=... -DOUTPUT=... -DSYMBOL=... -P EmbedFile.cmake
file(READ "${INPUT}" hex HEX)
string(LENGTH "${hex}" hexLength)
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
string(REGEX REPLACE "(0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,)" "\\1\n" bytes "${bytes}")
file(WRITE "${OUTPUT}.tmp"
"// Generated from ${INPUT}; do not edit.
#include <cstdint>
#include <span>

namespace lumostake::embedded {

namespace {
const std::uint8_t kBytes[] = {
${bytes}
};
} // namespace

std::span<const std::uint8_t> ${SYMBOL}() { return kBytes; }

} // namespace lumostake::embedded
")
file(COPY_FILE "${OUTPUT}.tmp" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.tmp")
