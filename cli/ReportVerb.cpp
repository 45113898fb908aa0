#include "cli/ReportVerb.h"

#include "app/StoreAccess.h"
#include "cli/Arguments.h"
#include "cli/StoreOption.h"
#include "data/Game.h"

#include <array>
#include <optional>
#include <span>

namespace lumostake {

namespace {

constexpr OptionRule kPeriodOption{"--period"};
constexpr OptionRule kFormatOption{"--format"};
constexpr std::array<OptionRule, 3> kWithPeriod = {{kPeriodOption, kHistoryOption, kFormatOption}};
constexpr std::array<OptionRule, 2> kWithoutPeriod = {{kHistoryOption, kFormatOption}};

// The request the options make; nothing, and why in problem, for a value
// that is not one of theirs.
std::optional<ReportRequest> ReadRequest(const Arguments& arguments, std::string& problem)
{
    ReportRequest request;
    if (const std::string* text = arguments.Find(kPeriodOption.name)) {
        const std::optional<int> value = NumberIn(*text, 1, game::kWholeHistoryPeriod);
        if (!value) {
            problem = "--period " + *text + ": expected a period 1..6";
            return std::nullopt;
        }
        request.period = *value;
    }
    if (const std::string* format = arguments.Find(kFormatOption.name)) {
        if (*format != "text" && *format != "json") {
            problem = "--format " + *format + ": expected text or json";
            return std::nullopt;
        }
        request.json = *format == "json";
    }
    return request;
}

} // namespace

int RunReportVerb(const Verb& verb, int argc, char** argv, bool takesPeriod, const MakeReport& report)
{
    std::string problem;
    const std::span<const OptionRule> rules = takesPeriod ? std::span<const OptionRule>(kWithPeriod) : kWithoutPeriod;
    const std::optional<Arguments> arguments = ReadArguments(argc, argv, rules, problem);
    if (!arguments) {
        return RefuseCommandLine(verb, problem);
    }
    if (!arguments->positional.empty()) {
        return RefuseCommandLine(verb, "unexpected argument " + arguments->positional.front());
    }
    const std::optional<ReportRequest> request = ReadRequest(*arguments, problem);
    if (!request) {
        return RefuseCommandLine(verb, problem);
    }

    IgnoreFileSizeLimitSignal();
    StoreAccess store = StoreOf(*arguments);
    int status = 0;
    const std::optional<DrawHistory> history = OpenHistory(verb, store, status);
    if (!history) {
        return status;
    }
    if (!WriteStandardOutput(report(*history, *request), problem)) {
        return Refuse(verb, problem);
    }
    return 0;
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
