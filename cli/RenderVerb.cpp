#include "cli/Arguments.h"
#include "cli/Verb.h"
#include "cli/ViewNames.h"
#include "cli/ViewScript.h"
#include "platform/Replay.h"

#include <array>

#include <unistd.h>

namespace lumostake {

extern const Verb kRenderVerb;

namespace {

constexpr std::array<OptionRule, 6> kOptions = {{
    kNumberOption,
    kPeriodOption,
    kDateOption,
    {"--png"},
    {"--history"},
    {"--clock"},
}};

std::string RenderHelp()
{
    return "Draws one view of the analyzer as a PNG image, 638 x 440 pixels, exactly as\n"
           "replay draws it at the end of a script that opens the view and sets its\n"
           "choices the way a user would.\n"
           "\n"
           "KIND, and the choices each view reads:\n"
        + ViewListText()
        + "\n"
          "  --number N           the tested number, 1..36 (1 without it)\n"
          "  --period P           the look-back period: 1 the last 182 draws, 2 the last\n"
          "                       91, 3 the last 42, 4 the last 21, 5 the last 7, 6 the\n"
          "                       whole history (1 without it)\n"
          "  --date YYYY-MM-DD    the draw the view's date window selects: the last draw\n"
          "                       the chart counts (the newest without it), the first\n"
          "                       draw of the trend line (the first draw without it)\n"
          "  --png FILE           the picture's file; - for standard output, which is\n"
          "                       also where it goes without --png unless that is a\n"
          "                       terminal\n"
          "  --history FILE       the draw history to read; without it the desktop\n"
          "                       program's own store\n"
          "  --clock HH:MM:SS.CC  the time of day that seeds the random set; without it\n"
          "                       the real clock\n"
          "\n"
          "Exit status: 0 when the picture was written; 2 for a command line that\n"
          "cannot be carried out or a picture that cannot be written.\n";
}

// The events that open the view, made once the history is known.
class ViewEvents final : public EventSource {
public:
    explicit ViewEvents(const ViewRequest& request)
        : request_(request)
    {
    }
    bool Load(std::string&) override { return true; }
    std::optional<Script> Events(const DrawHistory& history, std::string& problem) override
    {
        const std::optional<int> selected = SelectedDrawOf(request_, history, problem);
        if (!selected) {
            return std::nullopt;
        }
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

int RunRender(int argc, char** argv)
{
    std::string problem;
    const std::optional<Arguments> arguments = ReadArguments(argc, argv, kOptions, problem);
    if (!arguments) {
        return RefuseCommandLine(kRenderVerb, problem);
    }
    const std::optional<ViewRequest> request = ReadViewRequest(*arguments, problem);
    if (!request) {
        return RefuseCommandLine(kRenderVerb, problem);
    }
    ReplayOptions options;
    if (const std::string* history = arguments->Find("--history")) {
        options.history = *history;
    }
    if (const std::string* clock = arguments->Find("--clock")) {
        options.clock = ParseClock(*clock);
        if (!options.clock) {
            return RefuseCommandLine(kRenderVerb, "--clock " + *clock + ": expected HH:MM:SS.CC");
        }
    }
    const std::string* png = arguments->Find("--png");
    if (png == nullptr && ::isatty(STDOUT_FILENO) != 0) {
        return RefuseCommandLine(kRenderVerb, "standard output is a terminal: name the picture's file with --png FILE");
    }
    options.png = png != nullptr ? *png : "-";
    ViewEvents events(*request);
    return RunReplay(options, events, false);
}

} // namespace

extern const Verb kRenderVerb{
    "render",
    "draw one view as a PNG image",
    "render KIND [--number N] [--period P] [--date YYYY-MM-DD] [--png FILE|-] [--history FILE] "
    "[--clock HH:MM:SS.CC]",
    &RenderHelp,
    &RunRender,
};

} // namespace lumostake
