#pragma once

namespace lumostake {

// lumostake-cli replay SCRIPT [--history FILE] [--clock HH:MM:SS.CC]
//                             [--png FILE] [--trace FILE]
// Returns the exit status: 0 when the script ran to its end and every save
// it asked for was made; 1 when it ran to its end but a save failed; 2 for a
// command line that cannot be carried out (found before any event runs), a
// line that cannot be read, or an output that could not be written.
int RunCli(int argc, char** argv);

} // namespace lumostake
