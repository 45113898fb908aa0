// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/StoreOption.h"
#include "cli/Verb.h"
#include "cli/VerbContext.h"
#include "cli/ViewNames.h"
#include "cli/ViewScript.h"
#include "headless/Replay.h"

#include <array>

#include <unistd.h>

namespace lumostake {

namespace {

// Draws one view as a PNG by running the replay machinery on a script made up on the spot.
// RunRender checks the command line and fills ReplayOptions, then passes RunReplay a ViewEvents
// object in place of a script file. The script depends on the history, through the selected draw
// and the number of draws, so it is built in Events, which receives the history, and not while the
// options are read. Problems travel back as text in a string that the caller supplies.
constexpr std::array<OptionRule, 7> kOptions = {{
    kNumberOption,
    kPeriodOption,
    kDateOption,
    kTicketOption,
    {"--png"},
    kHistoryOption,
    kClockOption,
}};

std::string RenderHelp()
{
    return "Draws one view of the analyzer as a PNG image, 638 x 440 pixels, exactly as\n"
           "replay draws it at the end of a script that opens the view and sets its\n"
           "choices the way a user would.\n"
           "\n"
        + ViewChoicesHelp()
        + "  --png FILE           the picture's file; - for standard output, which is\n"
          "                       also where it goes without --png unless that is a\n"
          "                       terminal\n"
        + HistoryAndClockHelp()
        + "\n"
          "Exit status: 0 when the picture was written; 1 when the desktop program's\n"
          "store is there but cannot be read; 2 for a command line that cannot be\n"
          "carried out (a --history FILE that is not there among them) or a picture\n"
          "that cannot be written.\n";
}

// The events that open the view, made once the history is known.
class ViewEvents final : public EventSource {
public:
    explicit ViewEvents(const ViewRequest& request)
        : request_(request)
    {
    }
    // There is nothing to read ahead of the history, so this step succeeds without touching the
    // problem text.
    bool Load(std::string&) override { return true; }
    std::optional<Script> Events(const DrawHistory& history, std::string& problem) override
    {
        // The selected draw can be settled only against the history in use; when that fails,
        // SelectedDrawOf has the problem string to explain it and no script is returned.
        const std::optional<int> selected = SelectedDrawOf(request_, history, problem);
        if (!selected) {
            return std::nullopt;
        }
        // The view's script is made as text and then parsed, so it goes through the same event
        // syntax as any script text given to ReadScriptText.
        Script script = ReadScriptText(ScriptOfView(request_, *selected, history.drawCount()));
        if (script.error) {
            problem = "the view's script cannot be read: " + script.error->what + ": " + script.error->line;
            return std::nullopt;
        }
        return script;
    }

private:
    ViewRequest request_;
};

int RunRender(VerbContext& verb)
{
    std::string problem;
    const std::optional<ViewRequest> request = ReadViewRequest(verb.arguments(), problem);
    if (!request) {
        return verb.RefuseCommandLine(problem);
    }
    ReplayOptions options;
    options.verb = verb.verb().name;
    // Rendering asks for the history with Read, where the replay verb uses Save because its
    // scripts can enter draws.
    options.use = HistoryUse::Read;
    if (const std::string* history = verb.Find(kHistoryOption.name)) {
        options.history = *history;
    }
    if (!ReadClock(verb.arguments(), options.clock, problem)) {
        return verb.RefuseCommandLine(problem);
    }
    const std::string* png = verb.Find("--png");
    // Only the implied standard output is refused on a terminal, since binary image data would
    // garble it. An explicit "--png -" passes this test even there.
    if (png == nullptr && ::isatty(STDOUT_FILENO) != 0) {
        return verb.RefuseCommandLine("standard output is a terminal: name the picture's file with --png FILE");
    }
    options.png = png != nullptr ? *png : "-";
    // The events object keeps its own copy of the request and lives on this stack frame, so it is
    // there for the whole of RunReplay.
    ViewEvents events(*request);
    return RunReplay(options, events, false);
}

} // namespace

extern const Verb kRenderVerb{
    "render",
    "draw one view as a PNG image",
    "render KIND [--number N] [--period P] [--date YYYY-MM-DD] [--ticket N1,..,N6] [--png FILE|-] [--history FILE] "
    "[--clock HH:MM:SS.CC]",
    kOptions,
    true,
    &RenderHelp,
    &RunRender,
};

} // namespace lumostake
