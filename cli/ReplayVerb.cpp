/*
 * Joins the replay verb's help text to RunCli, which has the signature a Verb's run needs and so
 * is used directly.
 */
#include "cli/Verb.h"
#include "headless/Replay.h"

namespace lumostake {

namespace {

// A raw string keeps its line breaks and quotes as typed. A closing parenthesis directly followed
// by a double quote would end it.
std::string ReplayHelp()
{
    return R"(Runs the analyzer's windows without a display on a script of user events,
one event a line (press ID, menu ID, click X Y, uncover, close-main, state,
row K, draw I), and writes down everything the windows do: the trace.

  SCRIPT               the event script; - reads it from standard input
  --history FILE       the draw history to read and to save entered draws
                       into; without it the desktop program's own store
  --clock HH:MM:SS.CC  the time of day that seeds the random generator;
                       without it the real clock
  --png FILE           after the script, the window the user works in as a
                       638 x 440 PNG image; - for standard output
  --trace FILE         the trace to FILE instead of standard output

Exit status: 0 when the script ran to its end and every save it asked for
was made; 1 when a save failed; 2 for a command line that cannot be carried
out, a script line that cannot be read or an output that cannot be written.
The events and the trace lines: man lumostake-cli.
)";
}

} // namespace

// The extern is needed although nothing above names the verb: a const object at namespace scope is
// otherwise private to its file, and the reference in the verb table would not link.
extern const Verb kReplayVerb{
    "replay",
    "replay a script of user events, write the trace and the picture",
    "replay SCRIPT [--history FILE] [--clock HH:MM:SS.CC] [--png FILE] [--trace FILE]",
    &ReplayHelp,
    &RunCli,
};

} // namespace lumostake
