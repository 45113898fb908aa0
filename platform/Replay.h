#pragma once

#include <string>
#include <vector>

namespace lumostake {

// lumostake-cli replay SCRIPT [--history FILE] [--clock HH:MM:SS.CC]
//                             [--png FILE] [--trace FILE]
// Returns the exit status: 0 when the script ran to its end, 2 for a line
// that cannot be read or a bad option, file or path.
int RunCli(int argc, char** argv);

} // namespace lumostake
