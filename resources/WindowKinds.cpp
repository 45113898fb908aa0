/*
 * Builds the table that describes each window and answers lookups in it. BuildKinds assembles one
 * row per kind, taking the button rows that several windows share from small helpers. KindTable
 * builds the rows once and hands out a view of them; KindEntry and LevelOf read through that view.
 * Rows are found by position, so their order has to follow the numbers of WindowKind. A window's
 * level is not stored but worked out from the parent links.
 */
#include "resources/WindowKinds.h"

#include "resources/Commands.h"

#include <stdexcept>

namespace lumostake {

namespace {

using namespace command;

// A row names only the columns that differ from their defaults.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

// The buttons of the frequency chart's and the trend graph's date windows;
// "View Chart" or "View Graph" opens the window above.
std::vector<ButtonEntry> DateButtons(std::string_view openCaption)
{
    // The opening and exit buttons are stacked on the right, the steps in two columns at x 10 and
    // 160, back on the left and ahead on the right. Both sides end at the same height: 310 + 60 +
    // 60 and 310 + 3 * 40 are both 430.
    return {
        {kOpenSecondLevel, openCaption, 318, 310, 310, 60},
        {kExitToMain, "Exit", 318, 370, 310, 60},
        {kOneDrawBack, "1 Draw Back", 10, 310, 150, 40},
        {kEightDrawsBack, "8 Draws Back", 10, 350, 150, 40},
        {kFirstEnteredDraw, "First Entered Draw", 10, 390, 150, 40},
        {kOneDrawAhead, "1 Draw Ahead", 160, 310, 150, 40},
        {kEightDrawsAhead, "8 Draws Ahead", 160, 350, 150, 40},
        {kLastEnteredDraw, "Last Entered Draw", 160, 390, 150, 40},
    };
}

// The period buttons of the frequency and the conjunction analyzer and of
// the chance check, which differ only in the last one.
std::vector<ButtonEntry> PeriodButtons(std::string_view lastCaption)
{
    // The ids count up from the start of the command range and the fifth button takes its end, so
    // they are consecutive only while that range holds exactly five commands. Five widths of 104
    // from x 7 reach 527, and the exit is one pixel wider so that the row ends at 632.
    return {
        {kPeriodButtons.first, "6 Months", 7, 395, 104, 40},
        {kPeriodButtons.first + 1, "3 Months", 111, 395, 104, 40},
        {kPeriodButtons.first + 2, "6 Weeks", 215, 395, 104, 40},
        {kPeriodButtons.first + 3, "3 Weeks", 319, 395, 104, 40},
        {kPeriodButtons.last, lastCaption, 423, 395, 104, 40},
        {kExitToMain, "Exit", 527, 395, 105, 40},
    };
}

// The number steps and the exit of the regression analyzer, the skipping
// habit table and the trend graph.
std::vector<ButtonEntry> NumberButtons(std::string_view downCaption, int exit)
{
    // The exit command is a parameter because the trend graph stands above a date window and
    // closes with kCloseSecondLevel, while the other two windows go back to the main window with
    // kExitToMain.
    return {
        {kNumberDown, downCaption, 7, 395, 208, 40},
        {kNumberUp, "Number UP", 215, 395, 208, 40},
        {exit, "Exit", 423, 395, 209, 40},
    };
}

// The one "Exit" button across the whole row.
std::vector<ButtonEntry> FullWidthExit()
{
    // 7 + 625 = 632, the same right edge as the rows of several buttons.
    return {{kExitToMain, "Exit", 7, 395, 625, 40}};
}

// The click position stays empty here, which differs from 0: an empty optional carries no value to
// set.
constexpr OpeningValues kFirstPeriod{.firstPeriod = true};

// The rows must stand in the order of the enum's numbers, because KindEntry indexes them without
// looking at .kind. FrequencyChart is 11 and so has to be the twelfth row; a row inserted out of
// place would shift the rows after it to the wrong kinds.
std::vector<WindowKindEntry> BuildKinds()
{
    using enum WindowKind;
    // The link between a date window and the window above it is written twice and both ends must
    // agree: SelectChartDate names FrequencyChart in .secondLevel, and FrequencyChart names
    // SelectChartDate as .parent. Second-level rows leave .launcher at 0, since no command of the
    // main window opens them. The captions are views of string literals, so they stay valid as
    // long as the program runs.
    return {
        {.kind = Main,
            .caption = "Tarvellia 'Lumostake!' Lottery Analyzer",
            .menu = "menum",
            .buttons = {
                {kOpenFrequencyAnalyzer, "Frequency Analyses", 10, 260, 229, 35},
                {kOpenRegressionAnalyzer, "Regression Analyses", 30, 295, 229, 35},
                {kOpenConjunctionAnalyzer, "Conjunction Analyses", 50, 330, 229, 35},
                {kOpenOverdueChart, "'OVERDUE' Chart", 70, 365, 229, 35},
                {kOpenSelectChartDate, "Frequency Chart", 90, 400, 229, 35},
                {kOpenPatterns, "Patterns", 399, 260, 229, 35},
                {kOpenSkippingHabitTable, "Skipping Habit Table", 379, 295, 229, 35},
                {kOpenSelectGraphDate, "Archives and Trend Analyses", 359, 330, 229, 35},
                {kOpenSelectEntryDate, "Enter New or Change Old Data", 339, 365, 229, 35},
                {kOpenRandomNumbersGenerator, "Random Generator", 319, 400, 229, 35},
                {kExitProgram, "Exit Program", 259, 260, 120, 70},
            }},
        {.kind = FrequencyAnalyzer,
            .caption = "Frequency Analyzer",
            .menu = "menu1",
            .parent = Main,
            .buttons = PeriodButtons("1 Week"),
            .launcher = kOpenFrequencyAnalyzer,
            .opening = kFirstPeriod},
        {.kind = RegressionAnalyzer,
            .caption = "Regression Analyzer",
            .menu = "menu2",
            .parent = Main,
            .buttons = NumberButtons("Number DOWN", kExitToMain),
            .launcher = kOpenRegressionAnalyzer,
            .opening = kFirstPeriod},
        {.kind = ConjunctionAnalyzer,
            .caption = "Conjunction Analyzer",
            .menu = "menu3",
            .parent = Main,
            .buttons = PeriodButtons("1 Weeks"),
            .launcher = kOpenConjunctionAnalyzer,
            .opening = kFirstPeriod,
            .takesClicks = true},
        {.kind = OverdueChart,
            .caption = "'OVERDUE' Chart",
            .menu = "menu4",
            .parent = Main,
            .buttons = FullWidthExit(),
            .launcher = kOpenOverdueChart,
            .opening = kFirstPeriod},
        {.kind = SelectChartDate,
            .caption = "Frequency Chart - Select Date",
            .menu = "menu5",
            .parent = Main,
            .buttons = DateButtons("View Chart"),
            .launcher = kOpenSelectChartDate,
            .secondLevel = SecondLevelEntry{FrequencyChart, kSelectChartDateHelp}},
        {.kind = Patterns,
            .caption = "Patterns",
            .menu = "menu6",
            .parent = Main,
            .buttons = FullWidthExit(),
            .launcher = kOpenPatterns,
            .opening = {.firstPeriod = true, .clickY = -1},
            .takesClicks = true,
            .selectionRoutine = command::kShowIndicatedNumber},
        {.kind = SelectEntryDate,
            .caption = "Enter New or Change Old Data - Select Date",
            .menu = "menu7",
            .parent = Main,
            .buttons = {
                {kOpenSecondLevel, "Enter/Change Data", 318, 310, 310, 60},
                {kExitToMain, "Exit", 318, 370, 310, 60},
                {kOneDrawBack, "1 Draw Back", 10, 310, 150, 40},
                {kEightDrawsBack, "8 Draws Back", 10, 350, 150, 40},
                {kOneDrawAhead, "1 Draw Ahead", 160, 310, 150, 40},
                {kEightDrawsAhead, "8 Draws Ahead", 160, 350, 150, 40},
                {kLastEnteredDraw, "Last Entered Draw", 10, 390, 300, 40},
            },
            .launcher = kOpenSelectEntryDate,
            .secondLevel = SecondLevelEntry{DataEntry, kSelectEntryDateHelp}},
        {.kind = SelectGraphDate,
            .caption = "Archives - Trend Graph Select Date",
            .menu = "menu8",
            .parent = Main,
            .buttons = DateButtons("View Graph"),
            .launcher = kOpenSelectGraphDate,
            .secondLevel = SecondLevelEntry{TrendGraph, kSelectGraphDateHelp}},
        {.kind = SkippingHabitTable,
            .caption = "Skipping Habit Table",
            .menu = "menu9",
            .parent = Main,
            .buttons = NumberButtons("Number DN", kExitToMain),
            .launcher = kOpenSkippingHabitTable,
            .opening = kFirstPeriod,
            .selectionRoutine = command::kShowSkippingTable},
        {.kind = RandomNumbersGenerator,
            .caption = "Random Numbers Generator",
            .menu = "menu0",
            .parent = Main,
            .buttons = {
                {kNewRandomSet, "Generate New Random Numbers", 7, 386, 410, 50},
                {kExitToMain, "Exit", 417, 386, 215, 50},
            },
            .launcher = kOpenRandomNumbersGenerator},
        {.kind = FrequencyChart,
            .caption = "Frequency Chart",
            .menu = "menu_1",
            .parent = SelectChartDate,
            .buttons = {{kCloseSecondLevel, "Exit", 383, 396, 250, 40}}},
        {.kind = TrendGraph,
            .caption = "Trend Graph",
            .menu = "menu_2",
            .parent = SelectGraphDate,
            .buttons = NumberButtons("Number DN", kCloseSecondLevel)},
        {.kind = DataEntry,
            .caption = "Enter New Data",
            .menu = "menu_3",
            .parent = SelectEntryDate,
            .buttons = {
                {kSaveEntry, "Save New Data and Exit", 353, 140, 279, 80},
                {kCloseSecondLevel, "Exit without Saving", 353, 356, 279, 80},
            },
            .opening = {.clickX = 0, .clickY = 0},
            .takesClicks = true},
        {.kind = TicketCheck,
            .caption = "Ticket Check",
            .menu = "menu14",
            .parent = Main,
            .buttons = {
                {kClearTicket, "Clear Ticket", 7, 395, 208, 40},
                {kRandomTicket, "Random Ticket", 215, 395, 208, 40},
                {kExitToMain, "Exit", 423, 395, 209, 40},
            },
            .launcher = kOpenTicketCheck,
            .takesClicks = true},
        {.kind = ChanceCheck,
            .caption = "Chance Check",
            .menu = "menu15",
            .parent = Main,
            .buttons = PeriodButtons("Past Week"),
            .launcher = kOpenChanceCheck,
            .opening = kFirstPeriod},
    };
}

#pragma GCC diagnostic pop

} // namespace

std::span<const WindowKindEntry> KindTable()
{
    // A local static is built on the first call, once even when threads race for it, and then
    // kept, so the returned span does not dangle after the call.
    static const std::vector<WindowKindEntry> kinds = BuildKinds();
    return kinds;
}

const WindowKindEntry& KindEntry(WindowKind kind)
{
    const std::span<const WindowKindEntry> table = KindTable();
    // An enum can hold a number that has no row, for example after a cast. A negative one turns
    // into a huge index in KindIndex, so this single comparison catches both ends: -1 and 16 both
    // throw.
    if (KindIndex(kind) >= table.size()) {
        throw std::out_of_range("no such window kind");
    }
    // The reference points into the static table, so callers may keep it.
    return table[KindIndex(kind)];
}

// Follows the parent links at most two steps. Main has no parent; TicketCheck has Main as its
// parent, which has none, so it is First; TrendGraph has SelectGraphDate, which itself has a
// parent, so it is Second. An unknown kind throws from KindEntry.
WindowLevel LevelOf(WindowKind kind)
{
    const std::optional<WindowKind> parent = KindEntry(kind).parent;
    if (!parent) {
        return WindowLevel::Main;
    }
    return KindEntry(*parent).parent ? WindowLevel::Second : WindowLevel::First;
}

} // namespace lumostake
