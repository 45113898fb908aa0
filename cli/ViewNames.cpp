#include "cli/ViewNames.h"

#include "analyses/ReportFormat.h"
#include "analyses/TicketFigures.h"
#include "data/Game.h"

#include <algorithm>
#include <vector>

namespace lumostake {

namespace {

using N = NumberSetting;
using P = PeriodSetting;
using D = DateSetting;

constexpr ViewName kViews[] = {
    {"frequency", WindowKind::FrequencyAnalyzer, N::None, P::Buttons, D::None},
    {"regression", WindowKind::RegressionAnalyzer, N::Menu, P::None, D::None},
    {"conjunction", WindowKind::ConjunctionAnalyzer, N::ColumnClick, P::Buttons, D::None},
    {"overdue", WindowKind::OverdueChart, N::None, P::None, D::None},
    {"frequency-chart", WindowKind::FrequencyChart, N::None, P::None, D::EndDate},
    {"patterns", WindowKind::Patterns, N::RowClick, P::None, D::None},
    {"skipping", WindowKind::SkippingHabitTable, N::Menu, P::Menu, D::None},
    {"trend", WindowKind::TrendGraph, N::Menu, P::None, D::StartDate},
    {"random", WindowKind::RandomNumbersGenerator, N::None, P::None, D::None},
    {"ticket", WindowKind::TicketCheck, N::None, P::None, D::None, true},
    {"chance", WindowKind::ChanceCheck, N::None, P::ButtonsAndWhole, D::None},
};

std::string NamesOfViews()
{
    std::string names;
    for (const ViewName& view : kViews) {
        names += names.empty() ? "" : ", ";
        names += view.name;
    }
    return names;
}

} // namespace

std::span<const ViewName> ViewNames()
{
    return kViews;
}

const ViewName* FindView(std::string_view name)
{
    const auto found = std::find_if(
        std::begin(kViews), std::end(kViews), [name](const ViewName& view) { return view.name == name; });
    return found == std::end(kViews) ? nullptr : &*found;
}

int HighestPeriod(const ViewName& view)
{
    switch (view.period) {
    case P::Buttons:
        return game::kRecentPeriods;
    case P::Menu:
    case P::ButtonsAndWhole:
        return game::kWholeHistoryPeriod;
    case P::None:
        break;
    }
    return 0;
}

std::optional<ViewRequest> ReadViewRequest(const Arguments& arguments, std::string& problem)
{
    if (arguments.positional.empty()) {
        problem = "which view? one of " + NamesOfViews();
        return std::nullopt;
    }
    if (arguments.positional.size() > 1) {
        problem = "one view at a time, not also " + arguments.positional[1];
        return std::nullopt;
    }
    ViewRequest request;
    request.view = FindView(arguments.positional[0]);
    if (request.view == nullptr) {
        problem = "unknown view " + arguments.positional[0] + " (the views: " + NamesOfViews() + ")";
        return std::nullopt;
    }
    const ViewName& view = *request.view;
    const auto notRead = [&view](std::string_view option) {
        return "the " + std::string(view.name) + " view has no " + std::string(option);
    };
    if (const std::string* number = arguments.Find(kNumberOption.name)) {
        if (view.number == N::None) {
            problem = notRead(kNumberOption.name);
            return std::nullopt;
        }
        const std::optional<int> value = NumberIn(*number, 1, game::kHighestNumber);
        if (!value) {
            problem = "--number " + *number + ": expected a number 1.." + std::to_string(game::kHighestNumber);
            return std::nullopt;
        }
        request.number = *value;
    }
    if (const std::string* period = arguments.Find(kPeriodOption.name)) {
        const int highest = HighestPeriod(view);
        if (highest == 0) {
            problem = notRead(kPeriodOption.name);
            return std::nullopt;
        }
        const std::optional<int> value = NumberIn(*period, 1, highest);
        if (!value) {
            problem = "--period " + *period + ": expected a period 1.." + std::to_string(highest);
            return std::nullopt;
        }
        request.period = *value;
    }
    if (const std::string* date = arguments.Find(kDateOption.name)) {
        if (view.date == D::None) {
            problem = notRead(kDateOption.name);
            return std::nullopt;
        }
        request.day = DayOfDate(*date);
        if (!request.day) {
            problem = "--date " + *date + ": expected a date YYYY-MM-DD";
            return std::nullopt;
        }
    }
    if (const std::string* ticket = arguments.Find(kTicketOption.name)) {
        if (!view.ticket) {
            problem = notRead(kTicketOption.name);
            return std::nullopt;
        }
        const TicketReading reading = ReadTicket(CommaSeparated(*ticket));
        if (!reading.ticket) {
            problem = "--ticket " + *ticket + ": " + reading.problem;
            return std::nullopt;
        }
        request.ticket = reading.ticket;
    }
    return request;
}

std::optional<int> SelectedDrawOf(const ViewRequest& request, const DrawHistory& history, std::string& problem)
{
    const int newest = history.drawCount() - 1;
    if (!request.day) {
        return request.view->date == D::EndDate ? newest : 0;
    }
    const long day = *request.day;
    if (day < 0) {
        problem = "--date: before the first draw, of " + IsoDate(0);
        return std::nullopt;
    }
    if (day > newest) {
        problem = "--date: after the newest draw of the history, of " + IsoDate(newest);
        return std::nullopt;
    }
    return static_cast<int>(day);
}

std::string ViewChoicesHelp()
{
    std::string text = "KIND, and the choices each view reads:\n";
    for (const ViewName& view : kViews) {
        std::string line = "  " + std::string(view.name);
        line.resize(20, ' ');
        line += KindEntry(view.kind).caption;
        std::string options;
        if (view.number != N::None) {
            options += " --number";
        }
        if (const int highest = HighestPeriod(view)) {
            options += " --period 1..";
            options += std::to_string(highest);
        }
        if (view.date != D::None) {
            options += view.date == D::EndDate ? " --date (the last draw counted)" : " --date (the first draw)";
        }
        if (view.ticket) {
            options += " --ticket";
        }
        text += line;
        if (!options.empty()) {
            text += ':';
            text += options;
        }
        text += '\n';
    }
    text += "\n"
            "  --number N           the tested number, 1..36 (1 without it)\n"
            "  --period P           the look-back period: 1 the last 182 draws, 2 the last\n"
            "                       91, 3 the last 42, 4 the last 21, 5 the last 7, 6 the\n"
            "                       whole history (1 without it)\n"
            "  --date YYYY-MM-DD    the draw the view's date window selects: the last draw\n"
            "                       the chart counts (the newest without it), the first\n"
            "                       draw of the trend line (the first draw without it)\n"
            "  --ticket N1,..,N6    the ticket the view's grid is clicked to: six different\n"
            "                       numbers from 1 to 36 (the empty ticket without it)\n";
    return text;
}

} // namespace lumostake
