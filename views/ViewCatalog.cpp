/*
 * Maps each window kind to the function that makes its view and, for some kinds, to the place
 * where a click would choose a given number. Everything is looked up in one constant table through
 * Find, so a new kind of view needs an entry there. MakeStandardView builds the view, while
 * TypedNumberClick turns a typed number into a click position.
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
#include "data/Game.h"
#include "dateviews/DataEntry.h"
#include "dateviews/DrawDateSelector.h"
#include "dateviews/FrequencyChart.h"
#include "dateviews/TrendGraph.h"

#include <stdexcept>

namespace lumostake {

namespace {

// A null numberAt marks a view that takes no typed numbers; entries that leave it out get that by
// default.
struct CatalogueEntry {
    WindowKind kind = WindowKind::Main;
    ViewFactory make = nullptr;
    // Where a click chooses number n, for the views that take typed numbers.
    ClientPoint (*numberAt)(int n) = nullptr;
};

// The view of every kind but the main window, which the program draws itself.
constexpr CatalogueEntry kCatalogue[] = {
    {WindowKind::FrequencyAnalyzer, &MakeFrequencyAnalyzer},
    {WindowKind::RegressionAnalyzer, &MakeRegressionAnalyzer},
    {WindowKind::ConjunctionAnalyzer, &MakeConjunctionAnalyzer, &ConjunctionNumberCentre},
    {WindowKind::OverdueChart, &MakeOverdueChart},
    {WindowKind::SelectChartDate, &MakeDrawDateSelector},
    {WindowKind::Patterns, &MakePatterns, &PatternNumberCentre},
    {WindowKind::SelectEntryDate, &MakeDrawDateSelector},
    {WindowKind::SelectGraphDate, &MakeDrawDateSelector},
    {WindowKind::SkippingHabitTable, &MakeSkippingHabitTable},
    {WindowKind::RandomNumbersGenerator, &MakeRandomNumbersGenerator},
    {WindowKind::FrequencyChart, &MakeFrequencyChart},
    {WindowKind::TrendGraph, &MakeTrendGraph},
    {WindowKind::DataEntry, &MakeDataEntry, &EntryNumberCentre},
    {WindowKind::TicketCheck, &MakeTicketCheck, &TicketNumberCentre},
    {WindowKind::ChanceCheck, &MakeChanceCheck},
};

// Returns a pointer into the constant table, which stays valid for the whole run, or null for a
// kind without an entry, such as the main window.
const CatalogueEntry* Find(WindowKind kind)
{
    for (const CatalogueEntry& entry : kCatalogue) {
        if (entry.kind == kind) {
            return &entry;
        }
    }
    return nullptr;
}

} // namespace

std::unique_ptr<View> MakeStandardView(ViewEnv env)
{
    if (const CatalogueEntry* entry = Find(env.kind)) {
        // Several kinds share one factory, as the three date selections do, so the whole env, with
        // its kind, is passed on.
        return entry->make(env);
    }
    throw std::invalid_argument("no view for window kind " + std::to_string(KindNumber(env.kind)));
}

bool TakesTypedNumbers(WindowKind kind)
{
    const CatalogueEntry* entry = Find(kind);
    return entry != nullptr && entry->numberAt != nullptr;
}

std::optional<ClientPoint> TypedNumberClick(WindowKind kind, int number)
{
    // TakesTypedNumbers has to pass first: it establishes that the entry exists and its numberAt
    // is set, and the call below relies on both without checking again.
    if (!TakesTypedNumbers(kind) || number < 1 || number > game::kHighestNumber) {
        return std::nullopt;
    }
    return Find(kind)->numberAt(number);
}

} // namespace lumostake
