// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/StoreOption.h"
#include "cli/Verb.h"
#include "cli/VerbContext.h"
#include "headless/Replay.h"

#include <array>

namespace lumostake {

namespace {

// Runs a user's event script through the windows without a display, and writes the trace and, if
// asked, a picture. RunReplayVerb turns the command line into ReplayOptions, refusing what it can
// judge from the arguments alone, and then gives RunReplay a ScriptFile as the source of events.
// The script, history and outputs are left to RunReplay, so the refusals here come before it is
// called.
constexpr std::array<OptionRule, 4> kOptions = {{
    kHistoryOption,
    kClockOption,
    {"--png"},
    {"--trace"},
}};

std::string ReplayHelp()
{
    return R"(Runs the analyzer's windows without a display on a script of user events,
one event a line (press ID, menu ID, click X Y, uncover, close-main, state,
row K, draw I), and writes down everything the windows do: the trace.

  SCRIPT               the event script; - reads it from standard input
  --history FILE       the draw history to read and to save entered draws
                       into; without it the desktop program's own store. A
                       FILE that does not exist yet is the built-in history
                       until the first save creates it.
  --clock HH:MM:SS.CC  the time of day that seeds the random generator;
                       without it the real clock
  --png FILE           after the script, the window the user works in as a
                       638 x 440 PNG image; - for standard output
  --trace FILE         the trace to FILE instead of standard output

Exit status: 0 when the script ran to its end and every save it asked for
was made; 1 when a save failed, when the run stopped after a save (an output
that could not be written: standard error names the draws saved, so that a
second run does not enter them again), or when the desktop program's store
is there but cannot be read; 2 when nothing was done: a command line that
cannot be carried out, a script line that cannot be read, or an output that
cannot be written.
The events and the trace lines: man lumostake-cli.
)";
}

int RunReplayVerb(VerbContext& verb)
{
    std::string problem;
    // OneArgument returns null and explains itself in problem unless it can supply the script's
    // name.
    const std::string* script = verb.OneArgument("script", "script", problem);
    if (script == nullptr) {
        return verb.RefuseCommandLine(problem);
    }
    ReplayOptions options;
    options.verb = verb.verb().name;
    // Save is what separates this verb from render: draws that the script enters are to be stored
    // in the history, so running the same script twice can enter them twice.
    options.use = HistoryUse::Save;
    options.script = *script;
    // An empty argument still counts as an argument, so OneArgument's result has to be tested for
    // it separately.
    if (options.script.empty()) {
        return verb.RefuseCommandLine("the script has an empty name");
    }
    // The history, picture and trace fields are set only when their options are given; otherwise
    // they keep the defaults of ReplayOptions, which is how RunReplay can tell that an option was
    // left out.
    if (const std::string* history = verb.Find(kHistoryOption.name)) {
        options.history = *history;
    }
    // Without --clock this succeeds and leaves options.clock empty, which stands for the real
    // clock; only a malformed time is refused.
    if (!ReadClock(verb.arguments(), options.clock, problem)) {
        return verb.RefuseCommandLine(problem);
    }
    if (const std::string* png = verb.Find("--png")) {
        options.png = *png;
    }
    if (const std::string* trace = verb.Find("--trace")) {
        options.trace = *trace;
    }
    // Image bytes and trace lines in one stream could not be told apart again, so only one of the
    // two may name standard output.
    if (options.png == "-" && options.trace == "-") {
        return verb.RefuseCommandLine("--png and --trace cannot both be - (standard output)");
    }
    // RunReplay works on this local object, which therefore has to stay in scope until the call
    // returns.
    ScriptFile scriptFile(options.script);
    return RunReplay(options, scriptFile, true);
}

} // namespace

extern const Verb kReplayVerb{
    "replay",
    "replay a script of user events, write the trace and the picture",
    "replay SCRIPT [--history FILE] [--clock HH:MM:SS.CC] [--png FILE] [--trace FILE]",
    kOptions,
    true,
    &ReplayHelp,
    &RunReplayVerb,
};

} // namespace lumostake
