// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/ReportVerb.h"

#include "app/StoreAccess.h"
#include "cli/Arguments.h"
#include "data/Game.h"

#include <optional>

namespace lumostake {

// Carries out a report verb in a fixed order: the options are read and checked first, and only
// then does verb.Report get a callback that turns a history into the report's text. The caller's
// report function sees the history together with the finished ReportRequest, whose defaults stand
// for options not given. ReportOptionsHelp supplies the matching help, with the period lines only
// for verbs that take one.
int RunReport(VerbContext& verb, const MakeReport& report)
{
    std::string problem;
    ReportRequest request;
    if (const std::string* text = verb.Find(kReportPeriodOption.name)) {
        // The upper bound comes from kWholeHistoryPeriod, but the message and the help spell out
        // 6, so a change to the constant has to be made there too.
        const std::optional<int> value = NumberIn(*text, 1, game::kWholeHistoryPeriod);
        if (!value) {
            return verb.RefuseCommandLine("--period " + *text + ": expected a period 1..6");
        }
        request.period = *value;
    }
    if (!verb.ReadFormat("text", request.json, problem)) {
        return verb.RefuseCommandLine(problem);
    }
    // The lambda holds references to a parameter and a local, so it must be called before
    // RunReport returns and not be kept for later.
    return verb.Report([&report, &request](const DrawHistory& history) { return report(history, request); });
}

std::string ReportOptionsHelp(bool takesPeriod)
{
    std::string text;
    if (takesPeriod) {
        text += "  --period P           1 the last 182 draws (without it), 2 the last 91, 3\n"
                "                       the last 42, 4 the last 21, 5 the last 7, 6 the whole\n"
                "                       history\n";
    }
    text += "  --format text|json   text (without it): for reading, rounded; json: one\n"
            "                       object on one line, floating-point values in full\n"
            "  --history FILE       the draw history to read; without it the desktop\n"
            "                       program's own store\n"
            "\n"
            "Exit status: 0 when the figures were written; 2 for a command line that\n"
            "cannot be carried out, a draw history that cannot be used, or figures that\n"
            "cannot be written.\n";
    return text;
}

} // namespace lumostake
