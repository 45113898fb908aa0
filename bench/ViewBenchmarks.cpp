// SPDX-License-Identifier: GPL-3.0-or-later
#include "bench/Benchmarks.h"

#include "bench/Figures.h"
#include "bench/Histories.h"
#include "bench/Scene.h"
#include "raster/ClientImage.h"
#include "views/ChanceCheck.h"
#include "views/ConjunctionAnalyzer.h"
#include "views/DataEntry.h"
#include "views/DrawDateSelector.h"
#include "views/FrequencyAnalyzer.h"
#include "views/FrequencyChart.h"
#include "views/OverdueChart.h"
#include "views/PairCheck.h"
#include "views/Patterns.h"
#include "views/RandomNumbersGenerator.h"
#include "views/RegressionAnalyzer.h"
#include "views/ShapeCheck.h"
#include "views/SkippingHabitTable.h"
#include "views/StrategyCheck.h"
#include "views/TicketCheck.h"
#include "views/TrendGraph.h"

#include <array>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace lumostake::bench {

namespace {

// Every paint and internal routine into the image: at most 1 ms.
constexpr double kMostForImage = 1e6;

// What a window shows before it paints: the program-wide values that a
// command would have set.
using Setting = std::function<void(ProgramState&)>;

struct PaintCase {
    WindowKind kind;
    std::string what; // the window and its setting, for the table
    std::string tag; // the same for the benchmark's name
    Setting setting;
};

Setting Period(int period)
{
    return [period](ProgramState& state) { state.periodChoice = static_cast<std::int16_t>(period); };
}

Setting Number(int number)
{
    return [number](ProgramState& state) { state.testedNumber = static_cast<std::int16_t>(number); };
}

// Every window kind; the look-back periods where the view has them, a few
// tested numbers where the number is what it shows. The date windows and
// the views above them paint what the date windows select when they open.
std::vector<PaintCase> PaintCases()
{
    std::vector<PaintCase> cases;
    cases.push_back({WindowKind::Main, "0 main window", "k00", nullptr});
    for (int p = 1; p <= 5; ++p) {
        cases.push_back({kFrequencyAnalyzerKind, "1 frequency analyses, period " + std::to_string(p),
            "k01.period" + std::to_string(p), Period(p)});
    }
    for (int n : {1, 18, 36}) {
        cases.push_back({kRegressionAnalyzerKind, "2 regression analyses, number " + std::to_string(n),
            "k02.number" + std::to_string(n), Number(n)});
    }
    for (int p = 1; p <= 5; ++p) {
        cases.push_back({kConjunctionAnalyzerKind, "3 conjunction analyses, period " + std::to_string(p),
            "k03.period" + std::to_string(p), Period(p)});
    }
    cases.push_back({kOverdueChartKind, "4 overdue chart", "k04", nullptr});
    cases.push_back({kSelectChartDateKind, "5 date window of the frequency chart", "k05", nullptr});
    for (int n : {1, 36}) {
        cases.push_back(
            {kPatternsKind, "6 patterns, number " + std::to_string(n), "k06.number" + std::to_string(n), Number(n)});
    }
    cases.push_back({kSelectEntryDateKind, "7 date window of the data entry", "k07", nullptr});
    cases.push_back({kSelectGraphDateKind, "8 date window of the trend graph", "k08", nullptr});
    for (int p = 1; p <= 6; ++p) {
        cases.push_back({kSkippingHabitTableKind, "9 skipping habit table, period " + std::to_string(p),
            "k09.period" + std::to_string(p), Period(p)});
    }
    cases.push_back({kRandomNumbersGeneratorKind, "10 random generator", "k10", nullptr});
    cases.push_back({kFrequencyChartKind, "11 frequency chart, through the newest draw", "k11", nullptr});
    for (int n : {1, 36}) {
        cases.push_back({kTrendGraphKind, "12 trend graph, 600 draws from the first, number " + std::to_string(n),
            "k12.number" + std::to_string(n), Number(n)});
    }
    cases.push_back({kDataEntryKind, "13 data entry", "k13", nullptr});
    cases.push_back({kTicketCheckKind, "14 ticket check, no number chosen", "k14.empty", nullptr});
    // The newest draw of the built-in history: drawn as a whole, with many
    // draws of 3 and more matches on either history.
    cases.push_back(
        {kTicketCheckKind, "14 ticket check, the ticket 3 8 24 25 29 34", "k14.ticket", [](ProgramState& state) {
             state.Kept<TicketSelection>(kTicketCheckKind) = {3, 8, 24, 25, 29, 34};
         }});
    for (int p = 1; p <= 6; ++p) {
        cases.push_back({kChanceCheckKind, "15 chance check, period " + std::to_string(p),
            "k15.period" + std::to_string(p), Period(p)});
    }
    // The figures are worked out when the window opens (the first paint,
    // untimed, for the ticket) and kept: a paint draws them.
    cases.push_back({kStrategyCheckKind, "16 strategy check, no ticket", "k16.empty", nullptr});
    cases.push_back(
        {kStrategyCheckKind, "16 strategy check, the ticket 3 8 24 25 29 34", "k16.ticket", [](ProgramState& state) {
             state.Kept<TicketSelection>(kTicketCheckKind) = {3, 8, 24, 25, 29, 34};
         }});
    for (int p = 1; p <= 6; ++p) {
        cases.push_back({kShapeCheckKind, "17 shape check, period " + std::to_string(p),
            "k17.period" + std::to_string(p), Period(p)});
    }
    cases.push_back({kPairCheckKind, "18 pair check", "k18", nullptr});
    return cases;
}

void RegisterPaints(const HistoryCase& history, const PaintCase& paint)
{
    const std::string name = "paint/" + paint.tag + "/";
    Register({name + "recording/" + history.tag, "paint " + paint.what + " (trace)", history.draws, {}, {}},
        [history, paint](benchmark::State& run) {
            Scene scene(history.history(), paint.kind);
            if (paint.setting) {
                paint.setting(scene.state());
            }
            std::string trace;
            scene.PaintRecording(trace);
            for (auto _ : run) {
                trace.clear();
                scene.PaintRecording(trace);
                benchmark::DoNotOptimize(trace.data());
            }
        });
    Register({name + "image/" + history.tag, "paint " + paint.what + " (image)", history.draws, {}, kMostForImage},
        [history, paint](benchmark::State& run) {
            Scene scene(history.history(), paint.kind);
            if (paint.setting) {
                paint.setting(scene.state());
            }
            // The first paint also touches the glyphs and the pictures.
            const ClientImage image;
            scene.PaintImage(image);
            for (auto _ : run) {
                scene.PaintImage(image);
                benchmark::DoNotOptimize(image.view().bits);
            }
        });
}

struct RoutineCase {
    WindowKind kind;
    int command;
    std::string what;
    std::string tag;
    // Run before each routine: what the event that sends it leaves behind.
    Setting before;
};

// A click on the box of number n of the data entry's grid.
void ClickEntryNumber(ProgramState& state, int n)
{
    state.clickX = static_cast<std::int16_t>(41 * ((n - 1) / 7) + 77);
    state.clickY = static_cast<std::int16_t>(39 * ((n - 1) % 7) + 156);
}

std::vector<RoutineCase> RoutineCases()
{
    return {
        {kSelectChartDateKind, command::kShowSelectedDraw, "ShowSelectedDraw, date window of the frequency chart",
            "ShowSelectedDraw/k05", nullptr},
        {kSelectEntryDateKind, command::kShowSelectedDraw, "ShowSelectedDraw, date window of the data entry",
            "ShowSelectedDraw/k07", nullptr},
        {kSelectGraphDateKind, command::kShowSelectedDraw, "ShowSelectedDraw, date window of the trend graph",
            "ShowSelectedDraw/k08", nullptr},
        {kSkippingHabitTableKind, command::kShowSkippingTable, "ShowSkippingTable, period 1",
            "ShowSkippingTable/period1", Period(1)},
        {kSkippingHabitTableKind, command::kShowSkippingTable, "ShowSkippingTable, period 6 (whole history)",
            "ShowSkippingTable/period6", Period(6)},
        // A click on the row of number 18 makes it the indicated number.
        {kPatternsKind, command::kShowIndicatedNumber, "ShowIndicatedNumber, a click on number 18",
            "ShowIndicatedNumber/click",
            [](ProgramState& state) { state.clickY = static_cast<std::int16_t>(9 * 17 + 34); }},
        // The first number of the newest draw: deselected by one click,
        // selected again by the next.
        {kDataEntryKind, command::kApplyEntryClick, "ApplyEntryClick, a click on a number of the draw",
            "ApplyEntryClick/number",
            [](ProgramState& state) {
                ClickEntryNumber(state, state.recentDraws.Row(state.selectionBound).numbers[0]);
            }},
    };
}

void RegisterRoutine(const HistoryCase& history, const RoutineCase& routine)
{
    const std::string name = "routine/" + routine.tag + "/";
    Register({name + "recording/" + history.tag, routine.what + " (trace)", history.draws, {}, {}},
        [history, routine](benchmark::State& run) {
            Scene scene(history.history(), routine.kind);
            std::string trace;
            scene.PaintRecording(trace);
            for (auto _ : run) {
                if (routine.before) {
                    routine.before(scene.state());
                }
                trace.clear();
                scene.RunRecording(routine.command, trace);
                benchmark::DoNotOptimize(trace.data());
            }
        });
    Register({name + "image/" + history.tag, routine.what + " (image)", history.draws, {}, kMostForImage},
        [history, routine](benchmark::State& run) {
            Scene scene(history.history(), routine.kind);
            const ClientImage image;
            scene.PaintImage(image);
            for (auto _ : run) {
                if (routine.before) {
                    routine.before(scene.state());
                }
                scene.RunImage(routine.command, image);
                benchmark::DoNotOptimize(image.view().bits);
            }
        });
}

} // namespace

void RegisterViewBenchmarks()
{
    for (const PaintCase& paint : PaintCases()) {
        for (const HistoryCase& history : kHistories) {
            RegisterPaints(history, paint);
        }
    }
    for (const RoutineCase& routine : RoutineCases()) {
        for (const HistoryCase& history : kHistories) {
            RegisterRoutine(history, routine);
        }
    }
}

} // namespace lumostake::bench
