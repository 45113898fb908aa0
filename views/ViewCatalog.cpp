#include "views/ViewCatalog.h"

#include "analyses/ConjunctionAnalyzer.h"
#include "analyses/FrequencyAnalyzer.h"
#include "analyses/OverdueChart.h"
#include "analyses/Patterns.h"
#include "analyses/RandomNumbersGenerator.h"
#include "analyses/RegressionAnalyzer.h"
#include "analyses/SkippingHabitTable.h"
#include "app/PlaceholderView.h"
#include "dateviews/DataEntry.h"
#include "dateviews/DrawDateSelector.h"
#include "dateviews/FrequencyChart.h"
#include "dateviews/TrendGraph.h"

namespace lumostake {

std::unique_ptr<View> MakeStandardView(ViewEnv env)
{
    switch (env.kind) {
    case 1:
        return MakeFrequencyAnalyzer(env);
    case 2:
        return MakeRegressionAnalyzer(env);
    case 3:
        return MakeConjunctionAnalyzer(env);
    case 4:
        return MakeOverdueChart(env);
    case 5:
    case 7:
    case 8:
        return MakeDrawDateSelector(env);
    case 6:
        return MakePatterns(env);
    case 9:
        return MakeSkippingHabitTable(env);
    case 10:
        return MakeRandomNumbersGenerator(env);
    case 11:
        return MakeFrequencyChart(env);
    case 12:
        return MakeTrendGraph(env);
    case 13:
        return MakeDataEntry(env);
    default:
        return MakePlaceholderView(env);
    }
}

} // namespace lumostake
