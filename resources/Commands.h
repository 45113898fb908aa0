#pragma once

// The command numbers of the program: what its menu items and push buttons
// send to their window, and the internal commands by which a handler asks the
// open window to draw part of itself. The menus, the window kinds' buttons,
// the command table and the views all name them from here.
namespace lumostake::command {

// A run of consecutive command numbers that one routine answers, each
// standing for the value at its offset from the first.
struct Range {
    int first = 0;
    int last = 0;

    constexpr bool Contains(int id) const { return id >= first && id <= last; }
    // The place of id in the run: 0 for the first.
    constexpr int Offset(int id) const { return id - first; }
};

// Menu "About" of the main window.
inline constexpr int kAbout = 12;

// Menu "History" of the main window: "Import Draws..." reads draws from a
// CSV file into the history, "Export History..." writes the whole history as
// one.
inline constexpr int kImportDraws = 1201;
inline constexpr int kExportHistory = 1202;
inline constexpr Range kHistoryItems{kImportDraws, kExportHistory};

// "Time Period" of the skipping habit table: period 1..6 is item 100 + period.
inline constexpr Range kPeriodItems{101, 106};

// The main window's "Help" items, one a view: 109 the frequency analyzer,
// 110 the regression analyzer, ..., 118 the random numbers generator. The
// views of kinds 1, 2, 3, 4, 6, 9 and 10 list their own one of them.
inline constexpr Range kMainHelpItems{109, 118};
inline constexpr int kFrequencyAnalyzerHelp = 109;
inline constexpr int kRegressionAnalyzerHelp = 110;
inline constexpr int kConjunctionAnalyzerHelp = 111;
inline constexpr int kOverdueChartHelp = 112;
inline constexpr int kFrequencyChartHelp = 113;
inline constexpr int kPatternsHelp = 114;
inline constexpr int kDataEntryHelp = 115;
inline constexpr int kTrendGraphHelp = 116;
inline constexpr int kSkippingHabitTableHelp = 117;
inline constexpr int kRandomGeneratorHelp = 118;

// "Go Back" and "Go Forward" of the frequency chart's and the trend graph's
// date windows: 100, 200, 500 and 1000 draws.
inline constexpr Range kGoBackItems{301, 304};
inline constexpr Range kGoForwardItems{401, 404};

// "Number to Test": number n is item 600 + n.
inline constexpr Range kNumberItems{601, 636};

// The "Help" items of the date windows and the windows they open.
inline constexpr int kSelectChartDateHelp = 1131;
inline constexpr int kChartHelp = 1132;
inline constexpr int kSelectEntryDateHelp = 1151;
inline constexpr int kEntryHelp = 1152;
inline constexpr int kSelectGraphDateHelp = 1161;
inline constexpr int kGraphHelp = 1162;

// The main window's launchers 1000..1009, one a first-level window, and
// "Exit Program".
inline constexpr int kOpenFrequencyAnalyzer = 1000;
inline constexpr int kOpenRegressionAnalyzer = 1001;
inline constexpr int kOpenConjunctionAnalyzer = 1002;
inline constexpr int kOpenOverdueChart = 1003;
inline constexpr int kOpenSelectChartDate = 1004;
inline constexpr int kOpenPatterns = 1005;
inline constexpr int kOpenSelectEntryDate = 1006;
inline constexpr int kOpenSelectGraphDate = 1007;
inline constexpr int kOpenSkippingHabitTable = 1008;
inline constexpr int kOpenRandomNumbersGenerator = 1009;
inline constexpr int kExitProgram = 1010;
// "Save New Data and Exit" of the data entry, which shares its number with
// the first launcher.
inline constexpr int kSaveEntry = 1000;

// "Exit" of a second-level window, "Exit" of a first-level window.
inline constexpr int kCloseSecondLevel = 1012;
inline constexpr int kExitToMain = 1013;

// "Number DOWN" and "Number UP".
inline constexpr int kNumberDown = 1015;
inline constexpr int kNumberUp = 1016;

// "6 Months" .. "1 Week": period 1..5 is button 1016 + period.
inline constexpr Range kPeriodButtons{1017, 1021};

// "Generate New Random Numbers".
inline constexpr int kNewRandomSet = 1022;

// "View Chart", "Enter/Change Data", "View Graph": the date window opens the
// window above it.
inline constexpr int kOpenSecondLevel = 1023;

// The date windows' navigation buttons.
inline constexpr int kOneDrawBack = 1024;
inline constexpr int kOneDrawAhead = 1025;
inline constexpr int kEightDrawsBack = 1026;
inline constexpr int kEightDrawsAhead = 1027;
inline constexpr int kFirstEnteredDraw = 1028;
inline constexpr int kLastEnteredDraw = 1029;

// The ticket check's "Clear Ticket" and "Random Ticket".
inline constexpr int kClearTicket = 1030;
inline constexpr int kRandomTicket = 1031;

// The main window's "Tools": the ticket check and the chance check, two
// first-level windows; and the "Help" items of those two windows.
inline constexpr int kOpenTicketCheck = 1211;
inline constexpr int kOpenChanceCheck = 1212;
inline constexpr Range kToolsItems{kOpenTicketCheck, kOpenChanceCheck};
inline constexpr int kTicketCheckHelp = 1213;
inline constexpr int kChanceCheckHelp = 1214;

// Internal commands 11115..11118, sent synchronously to the open window,
// whose routine draws at once.
inline constexpr int kShowSelectedDraw = 11115;
inline constexpr int kShowIndicatedNumber = 11116;
inline constexpr int kShowSkippingTable = 11117;
inline constexpr int kApplyEntryClick = 11118;

} // namespace lumostake::command
