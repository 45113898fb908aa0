/*
 * Makes the view for a window by looking up its kind in a constant table of factory functions.
 * MakeStandardView searches the table from the top, passes the caller's ViewEnv to the matching
 * factory and returns what it makes. The three date selection kinds share one factory; the other
 * rows have one each.
 */
#include "views/ViewCatalog.h"

#include "analyses/ChanceCheck.h"
#include "analyses/ConjunctionAnalyzer.h"
#include "analyses/FrequencyAnalyzer.h"
#include "analyses/OverdueChart.h"
#include "analyses/Patterns.h"
#include "analyses/RandomNumbersGenerator.h"
#include "analyses/RegressionAnalyzer.h"
#include "analyses/SkippingHabitTable.h"
#include "analyses/TicketCheck.h"
#include "dateviews/DataEntry.h"
#include "dateviews/DrawDateSelector.h"
#include "dateviews/FrequencyChart.h"
#include "dateviews/TrendGraph.h"

#include <stdexcept>

namespace lumostake {

namespace {

// Pairs a window kind with the function that makes its view. No kind appears twice in the table,
// so the order of the rows doesn't affect the result.
struct CatalogueEntry {
    WindowKind kind;
    ViewFactory make;
};

// The view of every kind but the main window, which the program draws itself.
constexpr CatalogueEntry kCatalogue[] = {
    {WindowKind::FrequencyAnalyzer, &MakeFrequencyAnalyzer},
    {WindowKind::RegressionAnalyzer, &MakeRegressionAnalyzer},
    {WindowKind::ConjunctionAnalyzer, &MakeConjunctionAnalyzer},
    {WindowKind::OverdueChart, &MakeOverdueChart},
    {WindowKind::SelectChartDate, &MakeDrawDateSelector},
    {WindowKind::Patterns, &MakePatterns},
    {WindowKind::SelectEntryDate, &MakeDrawDateSelector},
    {WindowKind::SelectGraphDate, &MakeDrawDateSelector},
    {WindowKind::SkippingHabitTable, &MakeSkippingHabitTable},
    {WindowKind::RandomNumbersGenerator, &MakeRandomNumbersGenerator},
    {WindowKind::FrequencyChart, &MakeFrequencyChart},
    {WindowKind::TrendGraph, &MakeTrendGraph},
    {WindowKind::DataEntry, &MakeDataEntry},
    {WindowKind::TicketCheck, &MakeTicketCheck},
    {WindowKind::ChanceCheck, &MakeChanceCheck},
};

} // namespace

std::unique_ptr<View> MakeStandardView(ViewEnv env)
{
    for (const CatalogueEntry& entry : kCatalogue) {
        if (entry.kind == env.kind) {
            // The whole env goes along, kind included, so a factory shared by several kinds still
            // receives the one asked for.
            return entry.make(env);
        }
    }
    // Reached by the main window and by a kind without a row, so a new kind that is not added to
    // the table fails here at run time, with its number in the message.
    throw std::invalid_argument("no view for window kind " + std::to_string(KindNumber(env.kind)));
}

} // namespace lumostake
