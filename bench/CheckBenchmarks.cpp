// SPDX-License-Identifier: GPL-3.0-or-later
#include "bench/Benchmarks.h"

#include "bench/Figures.h"
#include "bench/Histories.h"
#include "cli/CheckReports.h"
#include "cli/PairReports.h"
#include "cli/ShapeReports.h"
#include "cli/StrategyReport.h"
#include "views/ChanceCheck.h"
#include "views/ChanceFigures.h"
#include "views/PairFigures.h"
#include "views/ShapeCheck.h"
#include "views/ShapeFigures.h"
#include "views/StrategyCheck.h"
#include "views/StrategyFigures.h"
#include "views/TicketCheck.h"
#include "views/TicketFigures.h"

#include <functional>
#include <string>

namespace lumostake::bench {

namespace {

// The first draw of the history, a ticket that was drawn whole.
constexpr DrawRecord kTicket{{2, 3, 8, 10, 26, 29}};

// One check on the history as a whole: what it returns is kept from the optimiser.
template <typename Check>
void RegisterCheck(const HistoryCase& history, const std::string& tag, const std::string& what, Check check)
{
    // The closure runs only after registration has ended, so it holds its own copies of history
    // and check; references to these parameters would dangle by then. The tags make up the row's
    // name: "ticket.text" gives check/ticket.text/ followed by the history's tag.
    Register(
        {"check/" + tag + "/" + history.tag, what, history.draws, {}, {}}, [history, check](benchmark::State& run) {
            // Fetched ahead of the loop, so that getting the history is not part of the measured
            // time.
            const DrawHistory& draws = history.history();
            for (auto _ : run) {
                // The result lives for one pass, so the time includes destroying it, such as
                // freeing a report's string.
                auto result = check(draws);
                benchmark::DoNotOptimize(result);
            }
        });
}

// Registers the rows of one history. The text and JSON rows work out the figures again before
// formatting them, so the cost of a report is the difference from the row of figures with the same
// period, not the row's whole time.
void RegisterChecks(const HistoryCase& history)
{
    RegisterCheck(history, "ticket", "ticket check figures (CheckTicket)",
        [](const DrawHistory& draws) { return CheckTicket(draws, kTicket); });
    // The text report reads the draws as well as the figures; the JSON report below needs only the
    // figures.
    RegisterCheck(history, "ticket.text", "ticket check as text (CheckTicket, TicketReportText)",
        [](const DrawHistory& draws) { return TicketReportText(CheckTicket(draws, kTicket), draws); });
    RegisterCheck(history, "ticket.json", "ticket check as JSON (CheckTicket, TicketReportJson)",
        [](const DrawHistory& draws) { return TicketReportJson(CheckTicket(draws, kTicket)); });
    // One row for each period, chance.period1 to chance.period6. The lambda takes period by value,
    // because the loop variable is gone when the benchmark runs.
    for (int period = 1; period <= game::kWholeHistoryPeriod; ++period) {
        RegisterCheck(history, "chance.period" + std::to_string(period),
            "chance check figures, period " + std::to_string(period) + " (CheckChance)",
            [period](const DrawHistory& draws) { return CheckChance(draws, period); });
    }
    // Set this against chance.period6, which works out the same figures without the report.
    RegisterCheck(history, "chance.text", "chance check as text, period 6 (CheckChance, ChanceReportText)",
        [](const DrawHistory& draws) { return ChanceReportText(CheckChance(draws, game::kWholeHistoryPeriod)); });
    RegisterCheck(history, "chance.json", "chance check as JSON, period 6 (CheckChance, ChanceReportJson)",
        [](const DrawHistory& draws) { return ChanceReportJson(CheckChance(draws, game::kWholeHistoryPeriod)); });
    // Only the two ends of the range are measured, the six-month period and the whole history,
    // giving shapes.period1 and shapes.period6.
    for (const int period : {1, game::kWholeHistoryPeriod}) {
        RegisterCheck(history, "shapes.period" + std::to_string(period),
            "shape check figures, period " + std::to_string(period) + " (CheckShapes)",
            [period](const DrawHistory& draws) { return CheckShapes(draws, period); });
    }
    // Uses the whole history, so shapes.period6 is the row to subtract for the cost of the text.
    RegisterCheck(history, "shapes.text", "shape check as text, period 6 (CheckShapes, ShapeReportText)",
        [](const DrawHistory& draws) { return ShapeReportText(CheckShapes(draws, game::kWholeHistoryPeriod)); });
    RegisterCheck(history, "shapes.json", "shape check as JSON, period 6 (CheckShapes, ShapeReportJson)",
        [](const DrawHistory& draws) { return ShapeReportJson(CheckShapes(draws, game::kWholeHistoryPeriod)); });
    // CheckPairs takes no period, so a single row of figures serves as the base for both pair
    // reports.
    RegisterCheck(history, "pairs", "pair check figures (CheckPairs)",
        [](const DrawHistory& draws) { return CheckPairs(draws); });
    RegisterCheck(history, "pairs.text", "pair check as text (CheckPairs, PairReportText)",
        [](const DrawHistory& draws) { return PairReportText(CheckPairs(draws)); });
    RegisterCheck(history, "pairs.json", "pair check as JSON (CheckPairs, PairReportJson)",
        [](const DrawHistory& draws) { return PairReportJson(CheckPairs(draws)); });
    // The three strategy rows pass the same ticket, so they differ only in the report made from
    // the figures.
    RegisterCheck(history, "strategy", "strategy check figures, with a ticket (CheckStrategies)",
        [](const DrawHistory& draws) { return CheckStrategies(draws, kTicket); });
    RegisterCheck(history, "strategy.text", "strategy check as text (CheckStrategies, StrategyReportText)",
        [](const DrawHistory& draws) { return StrategyReportText(CheckStrategies(draws, kTicket)); });
    RegisterCheck(history, "strategy.json", "strategy check as JSON (CheckStrategies, StrategyReportJson)",
        [](const DrawHistory& draws) { return StrategyReportJson(CheckStrategies(draws, kTicket)); });
    // What the windows show.
    RegisterCheck(history, "ticket.window", "ticket check window's figures (FiguresOfTicketCheck)",
        [](const DrawHistory& draws) { return FiguresOfTicketCheck(draws, kTicket.numbers); });
    // Takes the same period as chance.period6, so the window's chart can be compared with the bare
    // check.
    RegisterCheck(history, "chance.window", "chance check window's chart, period 6 (ChartOfChance)",
        [](const DrawHistory& draws) { return ChartOfChance(draws, game::kWholeHistoryPeriod); });
    // Worked out when the window opens and kept.
    RegisterCheck(history, "strategy.window", "strategy check window's chart, with a ticket (ChartOfStrategies)",
        [](const DrawHistory& draws) { return ChartOfStrategies(draws, kTicket); });
    // Covers the whole history, as shapes.period6 does, which makes these two rows comparable.
    RegisterCheck(history, "shapes.window", "shape check window's charts, period 6 (ChartOfShapes)",
        [](const DrawHistory& draws) { return ChartOfShapes(draws, game::kWholeHistoryPeriod); });
}

} // namespace

// Has to run before the benchmarks are started, since it only registers them.
void RegisterCheckBenchmarks()
{
    // The same set of rows is registered for each history, and the history's tag at the end of the
    // name tells them apart.
    for (const HistoryCase& history : kHistories) {
        RegisterChecks(history);
    }
}

} // namespace lumostake::bench
