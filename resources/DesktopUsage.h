// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdio>
#include <cstring>
#include <optional>

namespace lumostake {

// What `lumostake --help` says.
inline constexpr const char* kDesktopUsage = "usage: lumostake [-platform NAME] [TOOLKIT OPTIONS]\n"
                                             "       lumostake --help\n"
                                             "       lumostake --version\n"
                                             "\n"
                                             "The Tarvellia 'Lumostake!' Lottery Analyzer: the history of a daily\n"
                                             "6-of-36 lottery in ten views, one 640 x 480 window at a time.\n"
                                             "\n"
                                             "  --help, -h      this text\n"
                                             "  --version       the program's name and version\n"
                                             "  -platform NAME  the toolkit's platform (offscreen, xcb, wayland); the\n"
                                             "                  toolkit's other options are taken as well\n"
                                             "\n"
                                             "The draw history is kept in $XDG_DATA_HOME/lumostake/history.bin (by\n"
                                             "default ~/.local/share/lumostake/history.bin). lumostake-cli draws the\n"
                                             "views without a display; man lumostake says more.\n";

// `lumostake --help` (or -h): when the first argument asks for help, writes
// the usage to standard output and gives the exit status (1 when it could
// not be written); otherwise nothing. Answered before anything else, as the
// version is, so no display is needed.
inline std::optional<int> AnswerDesktopHelp(int argc, char** argv)
{
    if (argc < 2 || (std::strcmp(argv[1], "--help") != 0 && std::strcmp(argv[1], "-h") != 0)) {
        return std::nullopt;
    }
    std::fputs(kDesktopUsage, stdout);
    if (std::fflush(stdout) != 0 || std::ferror(stdout) != 0) {
        std::fputs("lumostake: cannot write the usage\n", stderr);
        return 1;
    }
    return 0;
}

} // namespace lumostake
