// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace lumostake {

// lumostake-cli VERB [ARGUMENTS], lumostake-cli VERB --help,
// lumostake-cli --help: finds the verb and lets it run, or says what the
// tool and its verbs do. Returns the exit status: the verb's; 0 for help
// that was written (1 when it could not be); 2 for a missing or unknown verb
// or an unknown option before it.
int RunTool(int argc, char** argv);

} // namespace lumostake
