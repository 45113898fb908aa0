// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "resources/Resources.h"

#include <cstdio>
#include <cstring>
#include <optional>

namespace lumostake {

// `PROGRAM --version`: when the first argument asks for the version, writes
// "PROGRAM VERSION" to standard output and gives the exit status (1 when the
// line could not be written); otherwise nothing.
inline std::optional<int> AnswerVersionOption(int argc, char** argv, const char* program)
{
    if (argc < 2 || std::strcmp(argv[1], "--version") != 0) {
        return std::nullopt;
    }
    std::printf("%s %.*s\n", program, static_cast<int>(kProgramVersion.size()), kProgramVersion.data());
    if (std::fflush(stdout) != 0 || std::ferror(stdout) != 0) {
        std::fprintf(stderr, "%s: cannot write the version\n", program);
        return 1;
    }
    return 0;
}

} // namespace lumostake
