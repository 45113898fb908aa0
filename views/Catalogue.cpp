// SPDX-License-Identifier: GPL-3.0-or-later
#include "views/Catalogue.h"

#include "views/ChanceCheck.h"
#include "views/ConjunctionAnalyzer.h"
#include "views/DataEntry.h"
#include "views/DrawDateSelector.h"
#include "views/FrequencyAnalyzer.h"
#include "views/FrequencyChart.h"
#include "views/MainWindow.h"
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

namespace lumostake {

namespace {

// The windows in the order the main window offers them: its buttons, the
// left column and then the right one, each date window followed by the
// window it opens above itself; then the items of its "Tools" menu.
std::vector<WindowDescription> Windows()
{
    std::vector<WindowDescription> windows = {
        FrequencyAnalyzerWindow(),
        RegressionAnalyzerWindow(),
        ConjunctionAnalyzerWindow(),
        OverdueChartWindow(),
        SelectChartDateWindow(),
        FrequencyChartWindow(),
        PatternsWindow(),
        SkippingHabitTableWindow(),
        SelectGraphDateWindow(),
        TrendGraphWindow(),
        SelectEntryDateWindow(),
        DataEntryWindow(),
        RandomNumbersGeneratorWindow(),
        TicketCheckWindow(),
        ChanceCheckWindow(),
        StrategyCheckWindow(),
        ShapeCheckWindow(),
        PairCheckWindow(),
    };
    windows.insert(windows.begin(), MainWindow(windows));
    return windows;
}

} // namespace

const Catalogue& AllWindows()
{
    static const Catalogue catalogue(Windows());
    return catalogue;
}

} // namespace lumostake
